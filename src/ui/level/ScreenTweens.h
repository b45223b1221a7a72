#pragma once
#include <functional>

#include "platform/math/Color.h"

namespace hh {

class RectTransform;
class UIImage;

// The fades and slides the stage's windows share, each linked to the widget it moves.
class ScreenTweens {
public:
    ScreenTweens() = delete;

    // Shows an image and tweens its colour over 0.4 s after `delay` seconds; runs `done` when it ends.
    static void FadeIn(UIImage* image, Color to, float delay, std::function<void()> done = nullptr);
    // Tweens an image's colour over 0.4 s, runs `done`, then hides the image.
    static void FadeOut(UIImage* image, Color to, float delay, std::function<void()> done = nullptr);
    // Tweens a window's anchored position to (0, y); `done` runs when it arrives (at once when there is
    // no window).
    static void Slide(RectTransform* window, float y, float seconds, float delay, std::function<void()> done);
};

}  // namespace hh
