/*
 * Streams 16-bit samples to disk behind a header whose lengths are not known until the end. Open
 * writes that header with a data length of zero, Append adds samples after it and counts the
 * frames, and Close goes back to the start and writes the header again with the counted length. A
 * failed write sets a flag that lasts until the next Open, makes Append do nothing and turns the
 * result of Close false.
 */
#include "platform/audio/WavWriter.h"

#include "platform/os/Log.h"

#include <cstring>
#include <vector>

namespace hh {
namespace {

constexpr uint32_t kHeaderBytes = 44;
// A RIFF file's sizes are 32-bit; a longer recording is cut at this many data bytes.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - kHeaderBytes;

void PutU16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
    PutU16(p, v & 0xFFFF);
    PutU16(p + 2, v >> 16);
}

// The RIFF size leaves out the file's first 8 bytes, hence 44 - 8 = 36 plus the data. For 48000 Hz
// stereo the byte rate is 48000 * 2 * 2 = 192000 and a frame takes 4 bytes.
void FillHeader(uint8_t* h, int sampleRate, int channels, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    PutU32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1);  // PCM
    PutU16(h + 22, uint32_t(channels));
    PutU32(h + 24, uint32_t(sampleRate));
    PutU32(h + 28, uint32_t(sampleRate * channels * 2));
    PutU16(h + 32, uint32_t(channels * 2));
    PutU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
    // A recording still open is finished first, while path_ and the format its header needs are
    // still its own.
    Close();
    path_ = path;
    sampleRate_ = sampleRate;
    channels_ = channels;
    frames_ = 0;
    failed_ = false;
    if (sampleRate <= 0 || channels <= 0) {
        Log::Error("Cannot record sound to '" + path + "': bad format");
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Log::Error("Cannot record sound to '" + path + "': the file cannot be created");
        return false;
    }
    uint8_t header[kHeaderBytes];
    FillHeader(header, sampleRate_, channels_, 0);
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) WriteFailed();
    return true;
}

void WavWriter::Append(const int16_t* interleaved, size_t frames) {
    if (!file_ || failed_ || frames == 0) return;
    // Whole frames that still fit: 10 free bytes in stereo, at 4 bytes a frame, give room for 2.
    // With no room left nothing is written, and that does not count as a failure.
    uint64_t room = (kMaxDataBytes - frames_ * uint64_t(channels_) * 2) / (uint64_t(channels_) * 2);
    if (frames > room) frames = size_t(room);
    size_t count = frames * size_t(channels_);
    // WAV is little-endian; write byte by byte so the file is right on any host.
    std::vector<uint8_t> bytes(count * 2);
    for (size_t i = 0; i < count; ++i) PutU16(&bytes[2 * i], uint16_t(interleaved[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        WriteFailed();
        return;
    }
    frames_ += frames;
}

bool WavWriter::Close() {
    if (!file_) return false;
    uint8_t header[kHeaderBytes];
    FillHeader(header, sampleRate_, channels_, uint32_t(frames_ * uint64_t(channels_) * 2));
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        WriteFailed();
    }
    // Buffered bytes may go to the disk as late as this, so a full disk can first show here.
    if (std::fclose(file_) != 0) WriteFailed();
    file_ = nullptr;
    return !failed_;
}

void WavWriter::WriteFailed() {
    if (!failed_) Log::Error("Recording sound to '" + path_ + "' failed: the file cannot be written");
    failed_ = true;
}

}  // namespace hh
