#pragma once

namespace hh {

// The limiter of the loopback mix (recordings, tests), as OpenAL's limiter is a sound card's: keeps every
// sample under a ceiling just below full scale, so that no combination of sounds clips. The gain drops at
// once where a frame would pass the ceiling, so the mix is not delayed, and comes back over
// `kReleaseSeconds`.
class MixCeiling {
public:
    // One step under full scale in 16 bits: a recording never holds a clipped sample.
    static constexpr float kCeiling = 32766.0f / 32767.0f;
    static constexpr float kReleaseSeconds = 0.05f;

    explicit MixCeiling(int sampleRate);
    // Applies the ceiling to `frames` interleaved stereo frames in place.
    void Process(float* stereo, int frames);
    void Reset() { gain_ = 1.0f; }

private:
    float release_;  // share of the way back to unity gain per frame
    float gain_ = 1.0f;
};

}  // namespace hh
