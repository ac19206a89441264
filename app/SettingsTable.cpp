/*
 * Builds the table of stored settings, one key per RecorderSettings field. Each key holds its
 * section, key name, width, upper limit, a member pointer and a default read from a
 * default-constructed record. GetSettingKeys hands this static table and its length to the callers
 * that load and save settings.
 */
#include "app/SettingsTable.h"

namespace
{
using S = RecorderSettings;
using namespace SettingRanges;

// Every default is the settings record's own.
const RecorderSettings kDefaults;

SettingKey Int32Key(LPCWSTR section, LPCWSTR key, int32_t S::*p)
{
    // Only the member pointer that matches the width is set; the other pointer slots stay null.
    // Int32 keys carry INT_MAX as their limit.
    return {section, key, SettingWidth::Int32, kDefaults.*p, INT_MAX, p, nullptr, nullptr, nullptr};
}

SettingKey Int16Key(LPCWSTR section, LPCWSTR key, int16_t S::*p, int upperLimit = INT_MAX)
{
    // upperLimit defaults to INT_MAX, the same value that Int32 and text keys carry.
    return {section, key, SettingWidth::Int16, kDefaults.*p, upperLimit, nullptr, p, nullptr, nullptr};
}

SettingKey TextKey(LPCWSTR section, LPCWSTR key, CString S::*p)
{
    // The default text points into kDefaults' own string, which lives as long as that
    // namespace-scope record.
    return {section, key, SettingWidth::Text, 0, INT_MAX, nullptr, nullptr, p, (kDefaults.*p).GetString()};
}

// The output folder: its default is computed by the caller.
SettingKey FolderKey(LPCWSTR section, LPCWSTR key, CString S::*p)
{
    // The numeric default and the text default are both left empty here.
    return {section, key, SettingWidth::Text, 0, INT_MAX, nullptr, nullptr, p, nullptr};
}

// Defined after kDefaults in the same file, so each default is read from an already-built record.
const SettingKey kKeys[] = {
    Int32Key(L"MISC", L"AmpDigi", &S::bShowAmplitude),
    Int32Key(L"MISC", L"Stop", &S::bAutoStop),
    Int16Key(L"MISC", L"StopHour", &S::nStopHour),
    Int16Key(L"MISC", L"StopMin", &S::nStopMinute),
    Int16Key(L"MISC", L"StopSec", &S::nStopSecond),
    Int32Key(L"MISC", L"MinToTray", &S::bMinimizeToTray),
    Int32Key(L"MISC", L"CloseToTray", &S::bCloseToTray),
    Int16Key(L"MISC", L"ActAftRec", &S::nActionAfterRecording),
    Int16Key(L"MISC", L"InputDevice", &S::nInputDevice),
    TextKey(L"MISC", L"InputDeviceName", &S::strInputDeviceName),
    Int32Key(L"MISC", L"Mute", &S::bMuteWhileRecording),
    Int32Key(L"MISC", L"WriteLog", &S::bWriteLogFile),
    Int16Key(L"MISC", L"LCB", &S::nLeftBalance),
    Int16Key(L"MISC", L"RCB", &S::nRightBalance),
    Int16Key(L"OUTPUT", L"OutputFormat", &S::nOutputFormat),
    Int16Key(L"OUTPUT", L"Freq", &S::nSampleRateIndex),
    Int16Key(L"OUTPUT", L"Chan", &S::nChannels),
    Int16Key(L"OUTPUT", L"Resolution", &S::nResolution),
    Int16Key(L"OUTPUT", L"Loc", &S::nSaveLocation),
    FolderKey(L"OUTPUT", L"DesDir", &S::strDestDir),
    TextKey(L"OUTPUT", L"Name", &S::strFileName),
    // Only these three are limited on load; the pages and the engine check the others.
    Int16Key(L"WAV", L"SubFormat", &S::nWavSubFormat, kWavSubFormat.high),
    Int16Key(L"MP3", L"LameBits", &S::nMp3BitrateIndex, kMp3BitrateIndex.high),
    Int16Key(L"MP3", L"LameChannel", &S::nMp3ChannelMode),
    Int16Key(L"OGG", L"QualityCompression", &S::nOggQuality, kOggQuality.high),
};
} // namespace

const SettingKey* GetSettingKeys(size_t* count)
{
    // count may be null when only the table is wanted. The length comes from the array's size.
    if (count)
        *count = sizeof(kKeys) / sizeof(kKeys[0]);
    return kKeys;
}
