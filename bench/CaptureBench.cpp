// A bare capture loop with the stream parameters under test, writing what it reads as raw
// 44100 Hz stereo 16-bit frames; bench/capture_bench.sh counts the breaks in it.
// Usage: capture_bench DEVICE-NAME SECONDS LATENCY BUFFERS READS FILE
//   LATENCY: the suggested input latency in seconds, or "low" for the device's low default
//   BUFFERS: COUNTxFRAMES of the MME host buffers, or "auto" for the library's choice
//   READS: "block" waits in the library for each block of 100 ms; "poll" takes what the
//          stream holds and sleeps 10 ms between, as the recorder's reader does
#include <windows.h>

#include <portaudio.h>

#include <pa_win_wmme.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace
{
const int kRate = 44100;
const unsigned long kBlock = kRate / 10;

int FindInput(const char* name)
{
    for (int i = 0; i < Pa_GetDeviceCount(); ++i)
    {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && info->maxInputChannels > 0 && std::strstr(info->name, name))
            return i;
    }
    return paNoDevice;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 7)
    {
        std::fprintf(
            stderr,
            "usage: capture_bench DEVICE-NAME SECONDS LATENCY|low COUNTxFRAMES|auto block|poll FILE\n");
        return 2;
    }
    if (Pa_Initialize() != paNoError)
        return 1;
    // Device names come in the system's code page.
    char name[256] = {};
    WideCharToMultiByte(CP_ACP, 0, argv[1], -1, name, sizeof(name) - 1, nullptr, nullptr);
    const int device = FindInput(name);
    const long seconds = std::wcstol(argv[2], nullptr, 10);
    if (device == paNoDevice || seconds <= 0)
    {
        std::fprintf(stderr, "capture_bench: no input device named %s\n", name);
        Pa_Terminate();
        return 1;
    }
    PaStreamParameters input = {};
    input.device = device;
    input.channelCount = 2;
    input.sampleFormat = paInt16;
    input.suggestedLatency = std::wcscmp(argv[3], L"low") == 0
                                 ? Pa_GetDeviceInfo(device)->defaultLowInputLatency
                                 : std::wcstod(argv[3], nullptr);
    PaWinMmeStreamInfo mme = {};
    unsigned long count = 0, frames = 0;
    if (std::swscanf(argv[4], L"%lux%lu", &count, &frames) == 2)
    {
        mme.size = sizeof(mme);
        mme.hostApiType = paMME;
        mme.version = 1;
        mme.flags = paWinMmeUseLowLevelLatencyParameters;
        mme.bufferCount = count;
        mme.framesPerBuffer = frames;
        input.hostApiSpecificStreamInfo = &mme;
    }
    PaStream* stream = nullptr;
    PaError error = Pa_OpenStream(&stream, &input, nullptr, kRate, paFramesPerBufferUnspecified, paNoFlag,
                                  nullptr, nullptr);
    FILE* out = error == paNoError ? _wfopen(argv[6], L"wb") : nullptr;
    if (!out)
    {
        std::fprintf(stderr, "capture_bench: %s\n",
                     error != paNoError ? Pa_GetErrorText(error) : "cannot write");
        Pa_Terminate();
        return 1;
    }
    std::printf("latency %.3f s\n", Pa_GetStreamInfo(stream)->inputLatency);
    const bool poll = std::wcscmp(argv[5], L"poll") == 0;
    // A block of 100 ms at a time, as the recorder reads.
    std::vector<short> block(kBlock * 2);
    unsigned overflows = 0;
    error = Pa_StartStream(stream);
    for (long b = 0; error == paNoError && b < seconds * 10; ++b)
    {
        for (unsigned long filled = 0; error == paNoError && filled < kBlock;)
        {
            unsigned long n = kBlock - filled;
            if (poll)
            {
                const long available = Pa_GetStreamReadAvailable(stream);
                if (available <= 0)
                {
                    Sleep(10);
                    continue;
                }
                n = static_cast<unsigned long>(available) < n ? static_cast<unsigned long>(available) : n;
            }
            error = Pa_ReadStream(stream, block.data() + filled * 2, n);
            if (error == paInputOverflowed)
            {
                ++overflows;
                error = paNoError;
            }
            filled += n;
        }
        std::fwrite(block.data(), 4, kBlock, out);
    }
    std::fclose(out);
    Pa_StopStream(stream);
    Pa_CloseStream(stream);
    Pa_Terminate();
    std::printf("overflows reported %u\n", overflows);
    return error == paNoError ? 0 : 1;
}
