/*
 * Builds sound files byte by byte, writes them to a scratch folder and loads them back, to pin
 * down what a clip holds after good, damaged and cut input. Small helpers nest to form a WAV:
 * number bytes go into chunks, chunks into a RIFF form. Ogg input comes from fixture files, some
 * damaged in memory first. The last test covers the cache, whose entries depend on which clips the
 * test still holds.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace hh;
using namespace hh::audiotest;

namespace {

const std::string kFixtures = HILLHAVOC_TEST_FIXTURES "/audio/";

// The braces build a string of exactly two chars, low byte first, so zero bytes are kept: U16(1)
// is 01 00.
std::string U16(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

// The size field counts the body alone, not the pad byte that brings an odd body to an even
// length: "odd" is stored with size 3 but takes 8 + 4 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + U32(uint32_t(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

// The division is whole, so 12-bit mono gives an align of 1 and 4-bit mono 0. 16-bit stereo at
// 44100 Hz gives 4, and 176400 bytes a second.
std::string Fmt(int tag, int channels, int rate, int bits) {
    int align = channels * bits / 8;
    return U16(uint32_t(tag)) + U16(uint32_t(channels)) + U32(uint32_t(rate)) + U32(uint32_t(rate * align)) +
           U16(uint32_t(align)) + U16(uint32_t(bits));
}

std::string Riff(const std::string& chunks) { return "RIFF" + U32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

// The samples 0, +half, -half, -full as `bits`-bit PCM or 32-bit float, little-endian.
std::string KnownSamples(int bits, bool isFloat) {
    const double values[] = {0.0, 0.5, -0.5, -1.0};
    std::string out;
    for (double v : values) {
        if (isFloat) {
            float f = float(v);
            uint32_t raw;
            std::memcpy(&raw, &f, 4);
            out += U32(raw);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128, so the four values become 128, 192, 64
            // and 0.
            out += char(uint8_t(std::lround(128 + v * 128)));
        } else {
            // Signed full scale is 2^(bits - 1), 32768 for 16 bits. The list has -1 but no +1,
            // which would be one past the largest sample.
            auto full = int64_t(1) << (bits - 1);
            auto s = uint64_t(int64_t(std::llround(v * double(full))));
            for (int b = 0; b < bits / 8; ++b) out += char((s >> (8 * b)) & 0xFF);
        }
    }
    return out;
}

}  // namespace

TEST(AudioClip, DecodesEveryWavSampleFormatTo16Bits) {
    struct Case {
        const char* name;
        int tag;
        int bits;
        bool extensible;
    } cases[] = {
        {"8-bit", 1, 8, false},
        {"16-bit", 1, 16, false},
        {"24-bit", 1, 24, false},
        {"32-bit", 1, 32, false},
        {"float", 3, 32, false},
        {"extensible 16-bit", 1, 16, true},
        {"extensible float", 3, 32, true},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fmt = Fmt(c.extensible ? 0xFFFE : c.tag, 1, 22050, c.bits);
        if (c.extensible) {
            // The 22 extension bytes are 2 for the valid bits, 4 for the speaker mask and 16 for
            // the format GUID. The GUID's first two bytes carry the real tag; the 14 filler bytes
            // check that the decoder picks the format from the tag alone.
            fmt += U16(22) + U16(uint32_t(c.bits)) + U32(4) + U16(uint32_t(c.tag)) + std::string(14, 'x');
        }
        // An odd-sized chunk before the samples must be skipped with its pad byte.
        std::string file = dir / "clip.wav";
        WriteBytes(file,
                   Riff(Chunk("fmt ", fmt) + Chunk("LIST", "odd") + Chunk("data", KnownSamples(c.bits, c.tag == 3))));
        AudioClip clip = AudioClip::Load(file);
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.SampleRate(), 22050);
        const std::vector<int16_t>& pcm = clip.Data()->Pcm();
        ASSERT_EQ(pcm.size(), 4u);
        const int expected[] = {0, 16384, -16384, -32768};
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(pcm[i], expected[i], 1) << "sample " << i;
    }
}

TEST(AudioClip, DecodesOggVorbis) {
    struct Case {
        const char* file;
        int channels;
        int rate;
    } cases[] = {{"tone.ogg", 1, 44100}, {"tone-stereo-22k.ogg", 2, 22050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AudioClip clip = AudioClip::Load(kFixtures + c.file);
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_EQ(clip.Channels(), c.channels);
        EXPECT_EQ(clip.SampleRate(), c.rate);
        EXPECT_NEAR(clip.Length(), 0.25f, 0.002f);
        // The length is read from the stream; the samples are decoded when first asked for, exactly as many.
        EXPECT_FALSE(clip.Data()->IsDecoded());
        // Pcm() is the call that triggers decoding, so IsDecoded() has to be checked before it.
        EXPECT_EQ(clip.Data()->Pcm().size(), size_t(clip.Frames()) * size_t(c.channels));
        // A 441 Hz sine at half scale: RMS 0.5 / sqrt(2), give or take the encoder's loss.
        double sum = 0.0;
        for (int16_t s : clip.Data()->Pcm()) sum += double(s) * s;
        double rms = std::sqrt(sum / double(clip.Data()->Pcm().size())) / 32768.0;
        EXPECT_NEAR(rms, 0.3536, 0.02);
    }
}

TEST(AudioClip, DamagedFilesGiveASilentClipAndALogLineNamingTheFile) {
    std::string ogg = ReadText(kFixtures + "tone.ogg");
    std::string oggBadHeader = ogg;
    // Bytes 30 to 89 lie in the Vorbis headers; the start stays whole, so the file is still taken
    // for Ogg and fails later, in Vorbis.
    for (size_t i = 30; i < 90; ++i) oggBadHeader[i] = char(0x5A);
    std::string oggBadAudio = ogg;  // the last page holds all of the clip's sound
    for (size_t i = ogg.size() - 300; i < ogg.size() - 200; ++i) oggBadAudio[i] = char(0x5A);
    std::string samples16 = KnownSamples(16, false);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // part of the log line
    } cases[] = {
        {"empty", "", "empty"},
        {"text", "just some words", "neither a WAV nor an Ogg"},
        {"riff-not-wave", "RIFF" + U32(4) + "AVI ", "without a WAVE form"},
        {"header-cut", Riff("").substr(0, 10), "without a WAVE form"},
        {"no-format", Riff(Chunk("data", samples16)), "before any 'fmt '"},
        {"short-format", Riff(Chunk("fmt ", "abcd")), "too short"},
        {"no-data", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 16))), "no 'data' chunk"},
        {"adpcm", Riff(Chunk("fmt ", Fmt(2, 1, 44100, 4)) + Chunk("data", samples16)), "format tag 2"},
        {"six-channels", Riff(Chunk("fmt ", Fmt(1, 6, 44100, 16)) + Chunk("data", samples16)), "6 channels"},
        {"12-bit", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 12)) + Chunk("data", samples16)), "12-bit"},
        {"zero-rate", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", samples16)), "0 Hz"},
        {"empty-data", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 16)) + Chunk("data", "")), "no samples"},
        {"ogg-cut", ogg.substr(0, 120), "Vorbis"},
        {"ogg-bad-header", oggBadHeader, "Vorbis"},
        {"ogg-bad-audio", oggBadAudio, "no samples could be decoded"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir / (std::string(c.name) + ".snd");
        WriteBytes(file, c.bytes);
        // The capture starts before the load, so the line written by Load() lands in it.
        LogCapture log(dir);
        AudioClip clip = AudioClip::Load(file);
        EXPECT_TRUE(clip.IsEmpty());
        EXPECT_EQ(clip.Length(), 0.0f);
        std::string text = log.Text();
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    LogCapture log(dir);
    EXPECT_TRUE(AudioClip::Load(dir / "missing.wav").IsEmpty());
    EXPECT_NE(log.Text().find("missing.wav' cannot be used: the file cannot be opened"), std::string::npos);
}

TEST(AudioClip, CutShortWavDataPlaysWhatIsThere) {
    ScratchDir dir;
    std::string file = dir / "cut.wav";
    std::string whole = Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("data", std::string(400, '\x01')));
    // The header says 400 data bytes but 299 are left: 74 whole stereo frames of 4 bytes, with the
    // last 3 bytes dropped.
    WriteBytes(file, whole.substr(0, whole.size() - 101));
    LogCapture log(dir);
    AudioClip clip = AudioClip::Load(file);
    EXPECT_EQ(clip.Frames(), (400 - 101) / 4);
    EXPECT_NE(log.Text().find("is cut short"), std::string::npos);
}

TEST(AudioClip, FromSamplesRejectsBadShapesAndClipsFloats) {
    ScratchDir dir;
    LogCapture log(dir);
    // Rejected in turn: 3 channels, a negative rate, and one sample that cannot fill a stereo
    // frame.
    EXPECT_TRUE(AudioClip::FromSamples(std::vector<int16_t>{1, 2}, 3, 44100).IsEmpty());
    EXPECT_TRUE(AudioClip::FromSamples(std::vector<int16_t>{1, 2}, 1, -5).IsEmpty());
    EXPECT_TRUE(AudioClip::FromSamples(std::vector<int16_t>{7}, 2, 44100).IsEmpty());
    // Floats are clamped to -1..1 and scaled by 32767, so -2 gives -32767 and not -32768; 0.5
    // gives 16383.5, rounded to 16384, and NaN becomes 0.
    AudioClip clip = AudioClip::FromSamples(std::vector<float>{2.0f, -2.0f, 0.5f, NAN}, 2, 8000, "made");
    ASSERT_EQ(clip.Frames(), 2);
    EXPECT_EQ(clip.Data()->Pcm(), (std::vector<int16_t>{32767, -32767, 16384, 0}));
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f / 8000.0f);
    EXPECT_EQ(clip.Name(), "made");
}

TEST(AudioClipCache, DecodesEachFileOnceAndRemembersFailures) {
    ScratchDir dir;
    AudioClipCache cache;
    LogCapture log(dir);
    AudioClip first = cache.Get(kFixtures + "tone.ogg");
    EXPECT_FALSE(first.IsEmpty());
    EXPECT_EQ(cache.Get(kFixtures + "tone.ogg"), first);  // the same samples, not a second decode
    EXPECT_TRUE(cache.Get(dir / "missing.ogg").IsEmpty());
    EXPECT_TRUE(cache.Get(dir / "missing.ogg").IsEmpty());
    std::string text = log.Text();
    // The first and last match coincide only when the name is logged no more than once.
    EXPECT_EQ(text.find("missing.ogg"), text.rfind("missing.ogg")) << "one log line for the failing file";

    // Clips held elsewhere stay; unheld ones go (failures are kept so they do not log again).
    cache.Get(kFixtures + "tone-stereo-22k.ogg");
    cache.ReleaseUnused();
    // Left are the tone, held by `first`, and the remembered failure. Once `first` is cleared
    // below, only the failure stays.
    EXPECT_EQ(cache.Size(), 2u);
    first = AudioClip();
    cache.ReleaseUnused();
    EXPECT_EQ(cache.Size(), 1u);
}
