#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hh {

// A sound: 16-bit PCM, mono or stereo, at the rate it was recorded in.
// A clip is a cheap handle; copies share the samples. An empty clip (failed load) plays as nothing.
// An Ogg Vorbis file is decoded when its samples are first asked for (a voice on a sound card or the
// loopback mix), so that a muted run decodes nothing; its length is known from the start.
class AudioClip {
public:
    // The samples, shared by every copy of a clip and by the voices playing it. Main thread only.
    struct Samples {
        int channels = 1;        // 1 or 2
        int sampleRate = 44100;  // frames per second
        int64_t frames = 0;      // length in frames, known before decoding
        std::string name;        // file path or a caller-given name, for log lines

        // Interleaved frames, exactly `frames` of them (decoded on the first call for a file's clip).
        const std::vector<int16_t>& Pcm() const;
        bool IsDecoded() const { return decoded_; }
        // The samples at hand (frames follows them), or a file to decode when they are first asked for.
        void SetPcm(std::vector<int16_t> interleaved);
        void DecodeLater() { decoded_ = false; }

    private:
        mutable std::vector<int16_t> pcm_;
        mutable bool decoded_ = true;
    };

    AudioClip() = default;

    // Decodes a WAV (8/16/24/32-bit PCM or 32-bit float) or Ogg Vorbis file, told apart by its first bytes.
    // A missing or damaged file logs one line naming the file and gives an empty clip.
    static AudioClip Load(const std::string& path);
    // From interleaved samples (tests, generated sounds). Bad shapes log and give an empty clip.
    static AudioClip FromSamples(std::vector<int16_t> interleaved, int channels, int sampleRate,
                                 std::string name = "samples");
    // Float samples in [-1, 1]; values beyond are clipped.
    static AudioClip FromSamples(const std::vector<float>& interleaved, int channels, int sampleRate,
                                 std::string name = "samples");

    bool IsEmpty() const { return !samples_; }
    // Length in seconds; 0 for an empty clip.
    float Length() const;
    int64_t Frames() const;
    int Channels() const { return samples_ ? samples_->channels : 0; }
    int SampleRate() const { return samples_ ? samples_->sampleRate : 0; }
    const std::string& Name() const;

    const std::shared_ptr<const Samples>& Data() const { return samples_; }

    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.samples_ == b.samples_; }

private:
    explicit AudioClip(std::shared_ptr<const Samples> samples) : samples_(std::move(samples)) {}

    std::shared_ptr<const Samples> samples_;
};

}  // namespace hh
