#include "platform/audio/MixCeiling.h"

#include <algorithm>
#include <cmath>

namespace hh {

MixCeiling::MixCeiling(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void MixCeiling::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        // A sample that is not a number would poison the gain; it is silence.
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        gain_ += (1.0f - gain_) * release_;
        // Both channels share the gain, so that the stereo image does not move.
        const float peak = std::max(std::fabs(left), std::fabs(right)) * gain_;
        if (peak > kCeiling) gain_ *= kCeiling / peak;
        left *= gain_;
        right *= gain_;
    }
}

}  // namespace hh
