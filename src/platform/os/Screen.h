#pragma once
#include "platform/os/Device.h"

namespace hh {

// The size of what the player sees, in pixels: the window's drawable area or the off-screen picture.
// Without either (unit tests) it is the 1280x720 reference unless a test sets another size. The same
// numbers as Device::ScreenWidth/ScreenHeight, under the name the drawing code uses.
class Screen {
public:
    static int Width() { return Device::ScreenWidth(); }
    static int Height() { return Device::ScreenHeight(); }
    static float Aspect() { return Height() > 0 ? static_cast<float>(Width()) / static_cast<float>(Height()) : 1.0f; }
    // Called by the drawing surface when the target size is known or changes; tests call it directly.
    static void SetSize(int width, int height) {
        if (width > 0 && height > 0) Device::SetScreenSize(width, height);
    }

    static constexpr int kReferenceWidth = 1280;
    static constexpr int kReferenceHeight = 720;
};

}  // namespace hh
