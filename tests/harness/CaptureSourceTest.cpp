// The capture source every recording test relies on: the harness's PulseAudio
// monitor, read through Wine's driver, winmm and PortAudio (MME), must deliver
// the known signal exactly, but for the pieces Wine's capture loses now and then; and
// the comparison must tell those from what a recorder could lose.
#include "harness/SignalMatch.h"

#include <gtest/gtest.h>
#include <portaudio.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
class PortAudioSession
{
public:
    PortAudioSession() : m_error(Pa_Initialize()) {}
    ~PortAudioSession()
    {
        if (m_error == paNoError)
            Pa_Terminate();
    }
    PaError Error() const { return m_error; }

private:
    PaError m_error;
};

int FindInputDevice(const char* namePart)
{
    for (int i = 0; i < Pa_GetDeviceCount(); ++i)
    {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && info->maxInputChannels > 0 && std::string(info->name).find(namePart) != std::string::npos)
            return i;
    }
    return paNoDevice;
}

// Reads seconds of 44100 Hz 16-bit stereo from the device in 100 ms blocks.
std::vector<int16_t> Capture(int device, int seconds)
{
    PaStreamParameters in{};
    in.device = device;
    in.channelCount = 2;
    in.sampleFormat = paInt16;
    in.suggestedLatency = Pa_GetDeviceInfo(device)->defaultLowInputLatency;
    PaStream* stream = nullptr;
    PaError err =
        Pa_OpenStream(&stream, &in, nullptr, 44100, paFramesPerBufferUnspecified, paNoFlag, nullptr, nullptr);
    EXPECT_EQ(err, paNoError) << Pa_GetErrorText(err);
    if (err != paNoError)
        return {};
    EXPECT_EQ(Pa_GetStreamHostApiType(stream), paMME);
    Pa_StartStream(stream);
    std::vector<int16_t> frames(44100 * 2 * seconds);
    for (int block = 0; block < seconds * 10; ++block)
    {
        err = Pa_ReadStream(stream, &frames[block * 4410 * 2], 4410);
        EXPECT_TRUE(err == paNoError || err == paInputOverflowed) << Pa_GetErrorText(err);
    }
    Pa_StopStream(stream);
    Pa_CloseStream(stream);
    return frames;
}
} // namespace

TEST(CaptureSource, MonitorDeliversTheSignalExactly)
{
    PortAudioSession pa;
    ASSERT_EQ(pa.Error(), paNoError);
    for (int i = 0; i < Pa_GetDeviceCount(); ++i)
    {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        std::printf("device %d: %s (in %d, out %d, %s)\n", i, info->name, info->maxInputChannels,
                    info->maxOutputChannels, Pa_GetHostApiInfo(info->hostApi)->name);
    }
    int device = FindInputDevice("Monitor of Null Output");
    ASSERT_NE(device, paNoDevice) << "the harness's monitor is not among the input devices";
    // The stream may start with a little silence; from the first sound on, every frame matches.
    EXPECT_TRUE(IsWholeSignal(Capture(device, 2), 2, 0, 44100 / 2));
}

TEST(CaptureSource, DefaultInputIsTheMonitor)
{
    PortAudioSession pa;
    ASSERT_EQ(pa.Error(), paNoError);
    int device = Pa_GetDefaultInputDevice();
    ASSERT_NE(device, paNoDevice);
    std::printf("default input: %s\n", Pa_GetDeviceInfo(device)->name);
    EXPECT_TRUE(IsWholeSignal(Capture(device, 1), 2, 0, 44100 / 2));
}

// Recordings made of the signal: a stretch of it, then a loss of the kind under test.
TEST(SignalMatch, ThePlatformsLossesAreListedAndTheProgramsAreNot)
{
    std::wstring error;
    const std::vector<int16_t> signal = LoadHarnessSignal(&error);
    ASSERT_FALSE(signal.empty()) << std::string(error.begin(), error.end());
    const size_t signalFrames = signal.size() / 2;
    // frames of the signal from frame at on, after `silence` silent frames.
    auto take = [&](size_t at, size_t frames, size_t silence = 0)
    {
        std::vector<int16_t> out(2 * silence, 0);
        for (size_t f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c)
                out.push_back(signal[((at + f) % signalFrames) * 2 + c]);
        return out;
    };
    auto join = [](std::vector<int16_t> a, const std::vector<int16_t>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const size_t second = 44100;

    // Whole, and whole over Wine's losses: one and two 10 ms pieces mid-block, one
    // with a few mixed frames and a little silence before the signal comes back.
    EXPECT_TRUE(IsWholeSignal(take(1000, 2 * second, 300), 2));
    std::vector<int16_t> lossy = join(take(1000, 5000), take(1000 + 5000 + 441, 20000));
    lossy = join(lossy, take(1000 + 25441 + 882, 30000));
    lossy = join(join(lossy, take(200000, 3)), take(57323 + 883, 40000, 40));
    SignalMatch m = MatchSignal(signal, lossy.data(), lossy.size() / 2, 2);
    EXPECT_EQ(lossy.size() / 2, m.matched);
    ASSERT_EQ(3u, m.gaps.size());
    EXPECT_EQ(5000u, m.gaps[0].frame);
    EXPECT_EQ(441u, m.gaps[0].skipped);
    EXPECT_EQ(882u, m.gaps[1].skipped);
    EXPECT_EQ(55000u + 3 + 40, m.gaps[2].frame);
    EXPECT_TRUE(IsWholeSignal(lossy, 2));
    // A piece lost where a block starts is still the platform's.
    const std::vector<int16_t> atBlock = join(take(0, 4410 * 2), take(4410 * 2 + 441, 20000));
    m = MatchSignal(signal, atBlock.data(), atBlock.size() / 2, 2);
    ASSERT_EQ(1u, m.gaps.size());
    EXPECT_EQ(441u, m.gaps[0].skipped);
    EXPECT_TRUE(IsWholeSignal(atBlock, 2));
    // The same at 8 bits.
    std::vector<int16_t> top = lossy;
    for (auto& s : top)
        s = static_cast<int16_t>(s & 0xFF00);
    EXPECT_TRUE(IsWholeSignal(top, 2, 8));

    // The recorder's own losses are not the platform's: a block lost or written twice (at
    // a block's start), a step back, a jump of a second, a long disturbance, too many.
    const std::vector<std::vector<int16_t>> faults = {
        join(take(0, 4410 * 3), take(4410 * 4, 20000)),
        join(take(0, 4410 * 3), take(4410 * 2, 20000)),
        join(take(0, 5000), take(4000, 20000)),
        join(take(0, 5000), take(5000 + second, 20000)),
        join(join(take(0, 5000), take(300000, 5000)), take(10441, 20000)),
    };
    for (size_t i = 0; i < faults.size(); ++i)
        EXPECT_FALSE(IsWholeSignal(faults[i], 2)) << "fault " << i;
    std::vector<int16_t> many = take(0, 1000);
    for (size_t piece = 1, at = 1000; piece <= 5; ++piece, at += 1000 + 441)
        many = join(many, take(at + 441, 1000));
    EXPECT_EQ(2u, MatchSignal(signal, many.data(), many.size() / 2, 2).gaps.size());
    EXPECT_FALSE(IsWholeSignal(many, 2));
}
