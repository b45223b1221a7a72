/*
 * Writes small WAV files through WavWriter and checks them byte by byte, by loading them back as
 * an AudioClip, or through the log when opening fails. A writer takes samples between Open and
 * Close, and can be opened again.
 */
#include "platform/audio/WavWriter.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

using namespace hh;
using namespace hh::audiotest;

namespace {

// Reads a little-endian number of up to four bytes, highest byte first: 34 12 in the file gives
// 0x1234. The cast to uint8_t keeps a byte such as 0xFF from being sign-extended over the others.
uint32_t Le(const std::string& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return v;
}

}  // namespace

TEST(WavWriter, WritesA16BitPcmHeaderAndLittleEndianSamples) {
    ScratchDir dir;
    WavWriter writer;
    ASSERT_TRUE(writer.Open(dir / "out.wav", 44100, 2));
    const int16_t first[] = {1, -1, 0x1234, -32768};
    const int16_t second[] = {32767, 0};
    // The count is in frames, not samples: two stereo frames are four values. Three frames in all
    // make 3 * 2 * 2 = 12 bytes after the 44 of the header.
    writer.Append(first, 2);
    writer.Append(second, 1);
    EXPECT_EQ(writer.FramesWritten(), 3u);
    ASSERT_TRUE(writer.Close());

    std::string bytes = ReadText(dir / "out.wav");
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(36, 4), "data");
    struct Field {
        size_t at;
        int size;
        uint32_t value;
        const char* name;
    } fields[] = {{4, 4, 36 + 12, "riff size"},
                  {16, 4, 16, "fmt size"},
                  {20, 2, 1, "pcm tag"},
                  {22, 2, 2, "channels"},
                  {24, 4, 44100, "rate"},
                  {28, 4, 44100 * 4, "byte rate"},
                  {32, 2, 4, "frame bytes"},
                  {34, 2, 16, "bits"},
                  {40, 4, 12, "data size"},
                  {44, 2, 1, "first sample"},
                  {46, 2, 0xFFFF, "second"},
                  {48, 2, 0x1234, "third"},
                  {50, 2, 0x8000, "full negative"},
                  {52, 2, 0x7FFF, "full positive"}};
    for (const Field& f : fields) EXPECT_EQ(Le(bytes, f.at, f.size), f.value) << f.name;
}

TEST(WavWriter, ReopeningStartsAFreshFile) {
    ScratchDir dir;
    WavWriter writer;
    const int16_t mono[] = {5, 6, 7, 8};
    ASSERT_TRUE(writer.Open(dir / "a.wav", 8000, 1));
    writer.Append(mono, 4);
    ASSERT_TRUE(writer.Open(dir / "a.wav", 8000, 1));  // closes and replaces
    writer.Append(mono, 2);
    ASSERT_TRUE(writer.Close());
    // Nothing is open any more, so a second Close reports failure.
    EXPECT_FALSE(writer.Close());
    AudioClip clip = AudioClip::Load(dir / "a.wav");
    // The first take's four samples are gone; the second was not added to them.
    EXPECT_EQ(clip.Data()->Pcm(), (std::vector<int16_t>{5, 6}));
    EXPECT_EQ(clip.SampleRate(), 8000);
}

TEST(WavWriter, AFileThatCannotBeCreatedIsLoggedAndSamplesAreDropped) {
    ScratchDir dir;
    LogCapture log(dir);
    WavWriter writer;
    EXPECT_FALSE(writer.Open(dir / "missing/out.wav", 44100, 2));
    // A sample rate of 0 is refused, although the path itself could be written.
    EXPECT_FALSE(writer.Open(dir / "bad.wav", 0, 2));
    const int16_t frame[] = {1, 2};
    // With no file open, Append drops the frame and the count stays at zero.
    writer.Append(frame, 1);
    EXPECT_EQ(writer.FramesWritten(), 0u);
    EXPECT_FALSE(writer.IsOpen());
    std::string text = log.Text();
    EXPECT_NE(text.find("missing/out.wav': the file cannot be created"), std::string::npos) << text;
    EXPECT_NE(text.find("bad.wav': bad format"), std::string::npos) << text;
}
