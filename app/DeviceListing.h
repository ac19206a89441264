// The recording devices as the window lists them: their names, how many fit the
// Device(s) menu's command ids, and which one is chosen at start.
#pragma once

#include <vector>

#include "framework/CString.h"

class DeviceListing
{
public:
    // Commands 101 to 199: at most 99 devices, so no id reaches another command.
    static constexpr int kMaxDevices = 99;
    static constexpr unsigned kFirstCommand = 101;

    struct Choice
    {
        int entry;        // the list entry to select, -1 none
        bool nameMissing; // a name was stored and no entry has it
    };

    // The name without any " - Input".
    static CString CleanName(const CString& name);
    // The list entry to select at start. names and itemData hold one element per entry
    // (the name as listed, the library's device index). The list is sorted anew whenever
    // a device comes or goes, so the stored name decides: the stored entry if it still
    // bears that name, else the first that does. Without a stored name (a file of an older
    // version) the stored index decides when it is within the list. Otherwise the entry of
    // the system's default input, else -1.
    static Choice ChooseEntry(int stored, const CString& storedName, const std::vector<CString>& names,
                              const std::vector<int>& itemData, int defaultInput);
    // The name to keep at exit for the selected entry. While the entry that stood in for a
    // missing device (substitute, -1 none) is still selected, the missing device's name
    // stays: a microphone unplugged for one session is chosen again once it is back.
    static CString NameToKeep(int selected, const std::vector<CString>& names, int substitute,
                              const CString& missingName);
};
