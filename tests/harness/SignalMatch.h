// Finds recorded audio in the harness's known signal, sample by sample.
//
// Wine's capture under PulseAudio keeps 100 ms of input for the program; when the sound
// server or Wine's own threads stall for longer, it loses a piece now and then: the
// recording leaves the signal and takes it up again a little further on, sometimes after a
// few frames mixed from the pieces around the loss (docs/benchmarks.md has the figures).
// That is the platform's, and the comparison goes on over it and lists it. What the program
// could do wrong looks otherwise and still ends the match: a step back or a repeat, a jump
// of more than half a second, a disturbance longer than a block, one that starts where a
// block of the recording starts (a block lost or written twice), or more than three a second.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The signal the harness plays: interleaved stereo 16-bit frames, looped without seams.
std::vector<int16_t> LoadHarnessSignal(std::wstring* error);

// A piece the platform's capture lost: at recorded frame `frame` the recording takes the
// signal up again `skipped` frames further on than it would have without the loss.
struct SignalGap
{
    size_t frame = 0;
    size_t skipped = 0;
};

struct SignalMatch
{
    bool found = false; // the first frame occurs in the signal at all
    size_t offset = 0;  // frame index of the first recorded frame in the signal
    // Frames that follow the signal from the first sound on, over the platform's losses,
    // up to where the recording leaves it for good (or to its end).
    size_t matched = 0;
    size_t firstNonSilent = 0;
    std::vector<SignalGap> gaps;
    // Where the last stretch of the match starts: its recorded frame and signal frame.
    size_t lastStart = 0;
    size_t lastOffset = 0;

    // The signal frame that recorded frame f stands for, counted on from the last stretch.
    size_t SignalFrameOf(size_t f, size_t signalFrames) const
    {
        return (lastOffset + f - lastStart) % signalFrames;
    }
};

// Matches interleaved frames (channels 1 or 2) against the looped stereo signal.
// A mono recording is compared with the left channel. shift drops that many low
// bits from both sides before comparing (8 for 8-bit recordings).
// Leading silence (all-zero frames, before the stream delivers) is skipped.
SignalMatch MatchSignal(const std::vector<int16_t>& signal, const int16_t* frames, size_t frameCount,
                        int channels, int shift = 0);

// How many of the platform's losses a recording of that many frames may show: under load
// they come in bursts; a fault of the program's at every block would still be more.
size_t MostPlatformLosses(size_t frames);

// The platform's losses as a line for the test's output; empty when there were none.
std::string DescribeGaps(const SignalMatch& match);

// Whether interleaved samples (channels 1 or 2, shift as above) are the harness's signal
// from their first sound, which comes before frame firstSoundBefore, to their last frame,
// over nothing but the platform's losses (which it prints).
::testing::AssertionResult IsWholeSignal(const std::vector<int16_t>& samples, int channels, int shift = 0,
                                         size_t firstSoundBefore = SIZE_MAX);
