#pragma once
#include "platform/scene/Component.h"
#include "platform/math/Vec2.h"

namespace hh {

// How a canvas scaler fits the reference resolution to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend between the two by the match factor
    Expand,              // the whole reference fits: the canvas is at least the reference in both directions,
                         // so a layout made for it never overlaps itself, on tall and very wide screens too
};

// Scales a canvas so that a layout made for the reference resolution fits any screen. The match factor
// blends between following the width (0) and following the height (1); the blend is done on a log scale,
// so 0.5 on a screen twice as wide and half as high as the reference gives a factor of exactly 1.
// The factor follows the screen's size every frame, so a window resized or switched to full screen is laid
// out again at once.
class CanvasScaler : public Component {
public:
    ScreenMatchMode MatchMode() const { return mode_; }
    void SetMatchMode(ScreenMatchMode mode) { mode_ = mode; }
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);

    // Pixels per canvas unit on a screen of this many pixels.
    float ScaleFactorFor(Vec2 screenPixels) const;
    static float Compute(Vec2 screenPixels, Vec2 reference, float match);
    static float ComputeExpand(Vec2 screenPixels, Vec2 reference);

    void Awake() override;
    void OnDestroy() override;

private:
    Vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace hh
