#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace hh {

// Writes 16-bit PCM to a WAV file as it comes; the header's lengths are filled in on Close.
// Write failures log one line and the writer keeps accepting (and dropping) samples.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or replaces) the file; false, with a log line, when it cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels);
    // Appends interleaved frames (frames * channels samples).
    void Append(const int16_t* interleaved, size_t frames);
    // Patches the header and closes; false when any write failed.
    bool Close();

    bool IsOpen() const { return file_ != nullptr; }
    uint64_t FramesWritten() const { return frames_; }
    const std::string& Path() const { return path_; }

private:
    void WriteFailed();

    std::FILE* file_ = nullptr;
    std::string path_;
    int sampleRate_ = 0;
    int channels_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace hh
