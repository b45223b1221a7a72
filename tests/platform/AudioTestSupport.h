#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include "platform/os/Log.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Helpers of the audio tests: sine clips, the RMS level and zero crossings of one channel of a rendered
// stereo mix, a scratch folder and the log lines written meanwhile.
namespace hh::audiotest {

constexpr int kRate = AudioDevice::kSampleRate;

inline AudioClip Sine(float hz, float seconds, float amplitude = 0.5f, int rate = kRate) {
    std::vector<float> samples(size_t(seconds * float(rate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * float(std::sin(2.0 * M_PI * hz * double(i) / rate));
    }
    return AudioClip::FromSamples(samples, 1, rate, "sine");
}

// `seconds` of the final mix, interleaved stereo.
inline std::vector<float> Render(double seconds) {
    std::vector<float> mix(size_t(std::lround(seconds * kRate)) * 2);
    AudioDevice::Instance().Render(mix.data(), int(mix.size() / 2));
    return mix;
}

inline double Rms(const std::vector<float>& mix, int channel = 0) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = size_t(channel); i < mix.size(); i += 2, ++n) sum += double(mix[i]) * mix[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

// Sign changes per second of one channel: twice the frequency of a pure tone.
inline double ZeroCrossingsPerSecond(const std::vector<float>& mix, int channel = 0) {
    int crossings = 0;
    for (size_t i = size_t(channel) + 2; i < mix.size(); i += 2) {
        crossings += (mix[i - 2] < 0.0f) != (mix[i] < 0.0f);
    }
    return crossings / (double(mix.size() / 2) / kRate);
}

// A fresh folder for the files a test writes, removed afterwards.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        static int made = 0;
        path = std::filesystem::temp_directory_path() /
               ("hh-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Collects the log lines written while it lives (and keeps them off stderr).
class LogCapture {
public:
    explicit LogCapture(const ScratchDir& dir) : file_(dir / "log.txt") {
        std::filesystem::remove(file_);
        Log::SetQuiet(true);
        Log::OpenFile(file_);
    }
    ~LogCapture() {
        Log::CloseFile();
        Log::SetQuiet(false);
    }
    std::string Text() const { return ReadText(file_); }

private:
    std::string file_;
};

}  // namespace hh::audiotest
