#pragma once

namespace hh {

// The size of what the player sees, in pixels: the window's drawable area or the off-screen picture.
// Without either (unit tests) it is the 1280x720 reference unless a test sets another size.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
    // Called by the drawing surface when the target size is known or changes; tests call it directly.
    static void SetSize(int width, int height) {
        if (width > 0 && height > 0) {
            width_ = width;
            height_ = height;
        }
    }

    static constexpr int kReferenceWidth = 1280;
    static constexpr int kReferenceHeight = 720;

private:
    static inline int width_ = kReferenceWidth;
    static inline int height_ = kReferenceHeight;
};

}  // namespace hh
