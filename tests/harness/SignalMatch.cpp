#include "harness/SignalMatch.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

std::vector<int16_t> LoadHarnessSignal(std::wstring* error)
{
    std::vector<int16_t> signal;
    const wchar_t* build = _wgetenv(L"QM_BUILD");
    if (!build)
    {
        *error = L"QM_BUILD is not set (run the test through ctest)";
        return signal;
    }
    // The build folder is a Unix path; Wine maps the Unix root to Z:.
    std::wstring path = std::wstring(L"Z:") + build + L"/harness/signal.raw";
    for (auto& c : path)
        if (c == L'/')
            c = L'\\';
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
    {
        *error = L"cannot open " + path;
        return signal;
    }
    int16_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, sizeof(int16_t), 4096, f)) > 0)
        signal.insert(signal.end(), buffer, buffer + n);
    fclose(f);
    return signal;
}

namespace
{
// The harness's signal is 44100 Hz; the program reads it in blocks of 100 ms.
constexpr size_t kBlockFrames = 4410;
// How far on the platform's loss may take the signal up again, and how long the
// disturbance before that may be in the recording.
constexpr size_t kLongestSkip = 44100 / 2;
constexpr size_t kLongestDisturbance = kBlockFrames;
// Frames that must agree before a place in the signal counts as found again.
constexpr size_t kProbe = 64;
constexpr size_t kShortestProbe = 16;

class Comparer
{
public:
    Comparer(const std::vector<int16_t>& signal, const int16_t* frames, int channels, int shift)
        : m_signal(signal), m_frames(frames), m_channels(channels), m_shift(shift),
          m_signalFrames(signal.size() / 2)
    {
    }

    size_t SignalFrames() const { return m_signalFrames; }

    bool Same(size_t recorded, size_t at) const
    {
        for (int c = 0; c < m_channels; ++c)
            if ((m_frames[recorded * m_channels + c] >> m_shift) !=
                (m_signal[(at % m_signalFrames) * 2 + c] >> m_shift))
                return false;
        return true;
    }

    // Frames that agree from recorded and at on, at most limit.
    size_t Run(size_t recorded, size_t at, size_t limit) const
    {
        size_t run = 0;
        while (run < limit && Same(recorded + run, at + run))
            ++run;
        return run;
    }

    // The signal frames that recorded frame f could be, by the frame's own value.
    const std::vector<uint32_t>& Candidates(size_t f)
    {
        if (m_index.empty())
            for (size_t at = 0; at < m_signalFrames; ++at)
                m_index[KeyOfSignal(at)].push_back(static_cast<uint32_t>(at));
        static const std::vector<uint32_t> none;
        const auto it = m_index.find(KeyOfRecorded(f));
        return it == m_index.end() ? none : it->second;
    }

private:
    uint32_t Key(int left, int right) const
    {
        return (static_cast<uint32_t>(static_cast<uint16_t>(left >> m_shift)) << 16) |
               static_cast<uint16_t>(right >> m_shift);
    }
    uint32_t KeyOfSignal(size_t at) const
    {
        return Key(m_signal[at * 2], m_channels == 2 ? m_signal[at * 2 + 1] : 0);
    }
    uint32_t KeyOfRecorded(size_t f) const
    {
        return Key(m_frames[f * m_channels], m_channels == 2 ? m_frames[f * m_channels + 1] : 0);
    }

    const std::vector<int16_t>& m_signal;
    const int16_t* const m_frames;
    const int m_channels;
    const int m_shift;
    const size_t m_signalFrames;
    std::unordered_map<uint32_t, std::vector<uint32_t>> m_index;
};

// After the recording left the signal at frame left (where it stood for signal frame at):
// the first frame, within the longest disturbance, from which it follows the signal again
// further on, and how far on. False when there is none: the program's own fault.
bool FindPlatformLoss(Comparer& compare, size_t frameCount, size_t left, size_t at, SignalGap& gap)
{
    const size_t signalFrames = compare.SignalFrames();
    const size_t last = std::min(frameCount, left + kLongestDisturbance);
    for (size_t f = left; f < last; ++f)
    {
        const size_t probe = std::min(kProbe, frameCount - f);
        if (probe < kShortestProbe)
            return false;
        const size_t expected = (at + (f - left)) % signalFrames;
        size_t best = 0;
        size_t found = 0;
        for (const uint32_t candidate : compare.Candidates(f))
        {
            const size_t skip = (candidate + signalFrames - expected) % signalFrames;
            if (skip == 0 || skip > kLongestSkip || (best && skip >= best))
                continue;
            if (compare.Run(f, candidate, probe) == probe)
            {
                best = skip;
                found = candidate;
            }
        }
        if (best)
        {
            // The signal nearly repeats itself every 50 ms, so a few frames after the cut can
            // fit both places: the cut may lie anywhere from where the new place fits on. A
            // block lost shows as a skip of whole blocks where a block starts; the platform's
            // pieces of 10 ms fall on a block's start too, one in ten, but skip whole blocks
            // only when it loses ten of them at once.
            size_t from = f;
            while (from > 0 && compare.Same(from - 1, found + signalFrames - (f - (from - 1))))
                --from;
            const size_t lo = std::min(from, left);
            if ((lo + kBlockFrames - 1) / kBlockFrames * kBlockFrames <= left && best % kBlockFrames == 0)
                return false;
            gap.frame = f;
            gap.skipped = best;
            return true;
        }
    }
    return false;
}
} // namespace

SignalMatch MatchSignal(const std::vector<int16_t>& signal, const int16_t* frames, size_t frameCount,
                        int channels, int shift)
{
    SignalMatch m;
    Comparer compare(signal, frames, channels, shift);
    const size_t signalFrames = compare.SignalFrames();
    if (signalFrames == 0)
        return m;
    size_t start = 0;
    while (start < frameCount)
    {
        bool silent = true;
        for (int c = 0; c < channels; ++c)
            silent = silent && frames[start * channels + c] == 0;
        if (!silent)
            break;
        ++start;
    }
    m.firstNonSilent = start;
    if (start >= frameCount)
        return m;
    // Candidates: every place in the signal where the first few frames agree; the one that
    // runs longest.
    const size_t probe = std::min(kShortestProbe, frameCount - start);
    size_t run = 0;
    for (size_t at = 0; at < signalFrames; ++at)
    {
        if (compare.Run(start, at, probe) < probe)
            continue;
        const size_t length = compare.Run(start, at, frameCount - start);
        if (!m.found || length > run)
        {
            m.found = true;
            m.offset = at;
            run = length;
        }
        if (start + length == frameCount)
            break;
    }
    if (!m.found)
        return m;
    // On over the platform's losses, as long as they look like its own.
    m.lastStart = start;
    m.lastOffset = m.offset;
    size_t end = start + run;
    const size_t mostGaps = MostPlatformLosses(frameCount);
    SignalGap gap;
    while (end < frameCount && m.gaps.size() < mostGaps &&
           FindPlatformLoss(compare, frameCount, end, m.SignalFrameOf(end, signalFrames), gap))
    {
        m.gaps.push_back(gap);
        m.lastOffset = (m.SignalFrameOf(gap.frame, signalFrames) + gap.skipped) % signalFrames;
        m.lastStart = gap.frame;
        end = gap.frame + compare.Run(gap.frame, m.lastOffset, frameCount - gap.frame);
    }
    m.matched = end - start;
    return m;
}

size_t MostPlatformLosses(size_t frames)
{
    return 2 + 3 * frames / 44100;
}

std::string DescribeGaps(const SignalMatch& match)
{
    if (match.gaps.empty())
        return std::string();
    std::string text = "the platform's capture lost " + std::to_string(match.gaps.size()) + " piece(s):";
    for (const SignalGap& gap : match.gaps)
        text += " frame " + std::to_string(gap.frame) + " (" + std::to_string(gap.skipped) + " frames on)";
    return text;
}

::testing::AssertionResult IsWholeSignal(const std::vector<int16_t>& samples, int channels, int shift,
                                         size_t firstSoundBefore)
{
    std::wstring error;
    const std::vector<int16_t> signal = LoadHarnessSignal(&error);
    if (signal.empty())
        return ::testing::AssertionFailure()
               << "no signal to compare with: " << std::string(error.begin(), error.end());
    const size_t frames = samples.size() / channels;
    const SignalMatch m = MatchSignal(signal, samples.data(), frames, channels, shift);
    if (m.firstNonSilent >= frames)
        return ::testing::AssertionFailure() << "all " << frames << " frames of the recording are silent";
    if (!m.found)
        return ::testing::AssertionFailure()
               << "the recording is not the signal: its first sound, frame " << m.firstNonSilent << " of "
               << frames << ", occurs nowhere in it";
    const bool late = m.firstNonSilent >= firstSoundBefore;
    const bool gap = m.firstNonSilent + m.matched != frames;
    if (!late && !gap)
    {
        // Not a failure, but not to be hidden either.
        if (!m.gaps.empty())
            std::printf("note: %s\n", DescribeGaps(m).c_str());
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    if (late)
        result << "the first sound comes at frame " << m.firstNonSilent << ", not before frame "
               << firstSoundBefore << (gap ? "; " : "");
    if (gap)
        result << "the recording leaves the signal " << m.matched << " frames after its first sound (frame "
               << m.firstNonSilent << ", signal frame " << m.offset << "), "
               << frames - m.firstNonSilent - m.matched << " frames before its end"
               << (m.gaps.empty() ? "" : "; before that " + DescribeGaps(m));
    return result;
}
