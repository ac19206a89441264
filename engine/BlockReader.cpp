/*
 * Reads one block in pieces sized to what the stream already holds, sleeping between polls, and
 * keeps time accounts for the caller. Started resets those accounts, and each Read adds the span
 * since the previous read ended. The getters then compare the frames delivered with the time
 * spent.
 */
#include "engine/BlockReader.h"

BlockReader::BlockReader(PaStream* stream, unsigned frameBytes, DWORD silenceLimitMs, const Calls& calls)
    : m_stream(stream), m_nFrameBytes(frameBytes), m_nSilenceLimitMs(silenceLimitMs), m_calls(calls),
      m_lastAudio(calls.clock())
{
    m_start = m_end = m_lastAudio;
}

void BlockReader::Started()
{
    m_lastAudio = m_start = m_end = m_calls.clock();
    m_nPausedMs = 0;
    m_nFramesRecorded = 0;
}

PaError BlockReader::Read(void* buffer, unsigned long frames, const std::atomic<int32_t>& recording,
                          bool paused)
{
    const DWORD begin = m_end;
    const PaError result = ReadBlock(buffer, frames, recording, paused);
    // The time between reads goes with the read after it: the loop around it is short.
    m_end = m_calls.clock();
    if (result == kNoAudio)
        m_end = static_cast<LONG>(m_lastAudio - begin) > 0 ? m_lastAudio : begin;
    if (paused)
        m_nPausedMs += m_end - begin;
    return result;
}

PaError BlockReader::ReadBlock(void* buffer, unsigned long frames, const std::atomic<int32_t>& recording,
                               bool paused)
{
    BYTE* out = static_cast<BYTE*>(buffer);
    unsigned long filled = 0;
    bool stopSeen = false;
    bool overflowed = false;
    DWORD stopAt = 0;
    while (filled < frames)
    {
        const DWORD now = m_calls.clock();
        // Only the first sighting of the cleared flag sets stopAt. The grace period only ends a
        // wait, so a block whose audio keeps arriving still completes.
        if (!recording && !stopSeen)
        {
            stopSeen = true;
            stopAt = now;
        }
        const signed long available = m_calls.available(m_stream);
        if (available < 0)
            return static_cast<PaError>(available);
        if (available == 0)
        {
            if (stopSeen && now - stopAt >= kStopGraceMs)
                return kStopped;
            // m_lastAudio carries over from earlier reads, so silence is measured across block
            // boundaries.
            if (now - m_lastAudio >= m_nSilenceLimitMs)
                return kNoAudio;
            m_calls.sleep(kPollMs);
            continue;
        }
        const unsigned long n = static_cast<unsigned long>(available) < frames - filled
                                    ? static_cast<unsigned long>(available)
                                    : frames - filled;
        const PaError error = m_calls.read(m_stream, out + static_cast<size_t>(filled) * m_nFrameBytes, n);
        // An overflow lost input before this piece, but the piece itself is good.
        if (error == paInputOverflowed)
            overflowed = true;
        else if (error != paNoError)
            return error;
        filled += n;
        if (!paused)
            m_nFramesRecorded += n;
        m_lastAudio = m_calls.clock();
    }
    return overflowed ? paInputOverflowed : paNoError;
}
