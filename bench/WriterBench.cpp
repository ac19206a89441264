// Encoding throughput of the MP3 and OGG Vorbis writers from a filled ring, beside the
// same library driven directly (no ring, no conversion) in this process: the ratio of
// the two is what the writer adds. 48 kHz stereo, default settings (128 kbit/s joint
// stereo; Vorbis quality 0.3).
// Usage: writer_bench [rounds]   (5 s of audio per round, default 4)
#include <windows.h>

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "engine/Mp3Writer.h"
#include "engine/OggWriter.h"
#include "engine/RecordingSession.h"

namespace
{
const int kRate = 48000;
const int kChannels = 2;
// 5 s at kRate: 240000 frames per channel, the length Report takes as 5 s of audio per round.
const unsigned kFrames = 5 * kRate;

struct Signal
{
    // Each 16-bit sample is shifted into the top half, so it keeps its sign: -1 becomes
    // 0xFFFF0000, which is -65536.
    std::vector<int32_t> ring;          // interleaved, 16-bit values in the top bits
    std::vector<float> left16, right16; // planar, in the 16-bit range
    std::vector<float> left1, right1;   // planar, -1..1
};

Signal MakeSignal()
{
    Signal s;
    for (unsigned f = 0; f < kFrames; ++f)
    {
        // An amplitude of 16000 stays inside the int16 range, so the cast cannot wrap. The tone is
        // 440 Hz on the left and 660 Hz on the right.
        const int16_t l = static_cast<int16_t>(16000.0 * std::sin(2.0 * 3.14159265 * 440.0 * f / kRate));
        const int16_t r = static_cast<int16_t>(16000.0 * std::sin(2.0 * 3.14159265 * 660.0 * f / kRate));
        // Going through uint16_t and uint32_t keeps the shift off a negative value, and gives l *
        // 65536 as an int32_t.
        s.ring.push_back(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(l)) << 16));
        s.ring.push_back(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(r)) << 16));
        // LAME's S16 float call takes values in the 16-bit range, and Vorbis takes -1..1, so both
        // scales are kept ready before any timing starts.
        s.left16.push_back(l);
        s.right16.push_back(r);
        s.left1.push_back(l / 32768.0f);
        s.right1.push_back(r / 32768.0f);
    }
    return s;
}

RecorderSettings Settings()
{
    RecorderSettings s;
    s.nSampleRateIndex = 8;
    s.nChannels = kChannels;
    return s;
}

void IgnoreWarning(const CString&) {}

// Seconds spent by the writer on one ring of kFrames, through the session's loop.
double WriterRound(RecordingWriter& writer, const Signal& s, const std::wstring& path)
{
    // Sized for the whole signal plus 16 spare slots and filled before the clock starts, so the
    // time covers only the session draining the ring into the writer.
    SampleRing ring(kFrames * kChannels + 16);
    ring.Write(s.ring.data(), static_cast<unsigned>(s.ring.size()), kChannels);
    const double t0 = Now();
    RecordingSession::RecordTo(writer, path.c_str(), std::unique_ptr<CFile>(new CFile), ring,
                               [] { return true; });
    return Now() - t0;
}

// Times everything from opening the stream to the info tag, file writes included, to match what
// WriterRound covers.
double LameDirect(const LameEncoder& lame, const Signal& s, const std::wstring& path)
{
    const double t0 = Now();
    Mp3EncoderConfig config;
    config.Fill(Settings());
    DWORD chunk = 0, outSize = 0;
    LameEncoder::HBE_STREAM stream = nullptr;
    if (lame.InitStream(&config, &chunk, &outSize, &stream) != 0)
        return -1;
    std::vector<BYTE> out(outSize);
    FILE* file = _wfopen(path.c_str(), L"w+b");
    // The code reads chunk as counting the samples of both channels, so each call takes half of it
    // in frames per channel.
    const unsigned perChannel = chunk / kChannels;
    DWORD produced = 0;
    for (unsigned f = 0; f < kFrames; f += perChannel)
    {
        // The last call takes what is left. With a chunk of 2304 samples (1152 frames), 208 full
        // calls cover 239616 frames and the last takes 384.
        const unsigned n = kFrames - f < perChannel ? kFrames - f : perChannel;
        // The encoder call takes non-const pointers, though it only reads the input.
        lame.EncodeChunkFloatS16NI(stream, n, const_cast<float*>(&s.left16[f]),
                                   const_cast<float*>(&s.right16[f]), out.data(), &produced);
        fwrite(out.data(), 1, produced, file);
    }
    // Flushes the output the encoder still holds; it is written after the loop's output.
    lame.DeinitStream(stream, out.data(), &produced);
    fwrite(out.data(), 1, produced, file);
    lame.CloseStream(stream);
    fclose(file);
    const std::string name(path.begin(), path.end());
    // Receives the file's name only after fclose, so the finished file is complete on disk when it
    // is called.
    lame.WriteInfoTag(stream, name.c_str());
    return Now() - t0;
}

void WriteOggPages(ogg_stream_state& os, FILE* file, bool flush)
{
    ogg_page page;
    // A flush forces out every buffered packet, even into a page that is not full. Pageout only
    // emits full pages, so packets stay queued between calls.
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page))
    {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
}

double VorbisDirect(const Signal& s, const std::wstring& path)
{
    const double t0 = Now();
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
    vorbis_encode_init_vbr(&vi, kChannels, kRate, 0.3f);
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_init(&os, 1);
    FILE* file = _wfopen(path.c_str(), L"w+b");
    ogg_packet h1, h2, h3, packet;
    vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_stream_packetin(&os, &h3);
    // Flushing here puts the three header packets on pages of their own, ahead of any audio.
    WriteOggPages(os, file, true);
    for (unsigned f = 0; f <= kFrames; f += 1024)
    {
        // Each pass hands the encoder at most 1024 frames.
        const unsigned n = f == kFrames ? 0 : (kFrames - f < 1024 ? kFrames - f : 1024);
        if (n)
        {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(&s.left1[f], &s.left1[f] + n, buffer[0]);
            std::copy(&s.right1[f], &s.right1[f] + n, buffer[1]);
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        // Each finished block is analysed and passed through bitrate management. Every packet that
        // comes out is paged as soon as a page fills.
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet))
            {
                ogg_stream_packetin(&os, &packet);
                WriteOggPages(os, file, false);
            }
        }
        if (!n)
            break;
    }
    fclose(file);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return Now() - t0;
}

void Report(const char* name, double writer, double direct, int rounds)
{
    // 5.0 must stay in step with kFrames.
    const double audio = 5.0 * rounds;
    std::printf("%s writer:  %8.1f x real time (%.3f s for %.0f s)\n", name, audio / writer, writer, audio);
    std::printf("%s library: %8.1f x real time (%.3f s for %.0f s)\n", name, audio / direct, direct, audio);
    // A value above 1 means the writer is slower than the library alone.
    std::printf("%s writer overhead: %.3f (writer time / library time)\n", name, writer / direct);
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    // _wtoi gives 0 for an argument that is not a number, and max turns that into one round.
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 4;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring mp3Path = std::wstring(temp) + L"writer_bench.mp3";
    const std::wstring oggPath = std::wstring(temp) + L"writer_bench.ogg";
    const Signal s = MakeSignal();

    double mp3Writer = 0, mp3Direct = 0, oggWriter = 0, oggDirect = 0;
    for (int r = 0; r < rounds; ++r)
    {
        // A fresh writer and encoder load each round, so no round reuses another's encoder state.
        Mp3Writer mp3(Settings(), IgnoreWarning);
        if (!mp3.LoadEncoder(LameEncoder::GetProgramFolder()))
        {
            std::printf("lame_enc.dll is not beside this program\n");
            return 1;
        }
        // Alternate the order so that neither side always runs on a warm cache.
        if (r % 2)
            mp3Direct += LameDirect(mp3.Encoder(), s, mp3Path);
        // Each run overwrites the same temporary file. The two files are deleted only after the
        // last round.
        mp3Writer += WriterRound(mp3, s, mp3Path);
        if (r % 2 == 0)
            mp3Direct += LameDirect(mp3.Encoder(), s, mp3Path);

        OggWriter ogg(Settings(), IgnoreWarning);
        if (r % 2)
            oggDirect += VorbisDirect(s, oggPath);
        oggWriter += WriterRound(ogg, s, oggPath);
        if (r % 2 == 0)
            oggDirect += VorbisDirect(s, oggPath);
    }
    std::printf("48000 Hz stereo, %d rounds of 5 s from a filled ring\n", rounds);
    Report("MP3", mp3Writer, mp3Direct, rounds);
    Report("OGG", oggWriter, oggDirect, rounds);
    DeleteFileW(mp3Path.c_str());
    DeleteFileW(oggPath.c_str());
    return 0;
}
