#pragma once

namespace hh {

// Easing curves for tweens. Each maps progress 0..1 to an eased fraction that starts at exactly 0 and
// ends at exactly 1; Back and Elastic curves overshoot in between.
enum class Ease {
    Linear,
    // clang-format off
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased fraction at progress t; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

// The curve's name as written in the enum ("OutBack"), for logs and test names.
const char* EaseName(Ease ease);

}  // namespace hh
