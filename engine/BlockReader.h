// Reads one block of a blocking input stream without ever waiting inside the audio
// library: the library's read waits for ever for audio that a removed device never
// delivers. Only what the stream already holds is read; between pieces the reader
// sleeps, watches the recording flag and gives up once no audio has come for a while.
#pragma once

#include <windows.h>

#include <portaudio.h>

#include <atomic>
#include <cstdint>

class BlockReader
{
public:
    using AvailableFn = signed long (*)(PaStream* stream);
    using ReadFn = PaError (*)(PaStream* stream, void* buffer, unsigned long frames);
    using ClockFn = DWORD(WINAPI*)();
    using SleepFn = void(WINAPI*)(DWORD ms);

    // Results besides paNoError and the library's own (negative) errors.
    static constexpr PaError kStopped = 1; // the recording flag was cleared mid-block
    static constexpr PaError kNoAudio = 2; // nothing arrived for the silence limit

    // How long a block still in progress may take to complete after Stop.
    static constexpr DWORD kStopGraceMs = 250;
    static constexpr DWORD kPollMs = 10;

    struct Calls
    {
        AvailableFn available = Pa_GetStreamReadAvailable;
        ReadFn read = Pa_ReadStream;
        ClockFn clock = GetTickCount;
        SleepFn sleep = Sleep;
    };

    BlockReader(PaStream* stream, unsigned frameBytes, DWORD silenceLimitMs, const Calls& calls);
    BlockReader(PaStream* stream, unsigned frameBytes, DWORD silenceLimitMs)
        : BlockReader(stream, frameBytes, silenceLimitMs, Calls())
    {
    }

    // Fills buffer with frames frames; recording is the session's flag. paInputOverflowed
    // when the library reported an overflow on the way (the block is still whole). paused:
    // the caller drops the block, so neither its audio nor its time counts as recorded.
    PaError Read(void* buffer, unsigned long frames, const std::atomic<int32_t>& recording,
                 bool paused = false);

    // The stream has been started: the silence clock and the recorded time start anew.
    void Started();

    // What the device delivered against the time it had: the frames of the reads not
    // paused, and the time from the start to the end of the last read less the paused
    // reads' time. A read that gave up for silence ends at the last audio, so the silence
    // limit is not taken for slowness.
    uint64_t GetFramesRecorded() const { return m_nFramesRecorded; }
    DWORD GetRecordedMs() const { return m_end - m_start - m_nPausedMs; }

private:
    PaError ReadBlock(void* buffer, unsigned long frames, const std::atomic<int32_t>& recording, bool paused);

    PaStream* const m_stream;
    const unsigned m_nFrameBytes;
    const DWORD m_nSilenceLimitMs;
    const Calls m_calls;
    DWORD m_lastAudio;
    DWORD m_start = 0;
    DWORD m_end = 0;
    DWORD m_nPausedMs = 0;
    uint64_t m_nFramesRecorded = 0;
};
