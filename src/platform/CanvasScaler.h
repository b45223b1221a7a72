#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace hh {

// Scales a canvas so that a layout made for the reference resolution fits any screen. The match factor
// blends between following the width (0) and following the height (1); the blend is done on a log scale,
// so 0.5 on a screen twice as wide and half as high as the reference gives a factor of exactly 1.
class CanvasScaler : public Component {
public:
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);

    // Pixels per canvas unit on a screen of this many pixels.
    float ScaleFactorFor(Vec2 screenPixels) const { return Compute(screenPixels, referenceResolution_, match_); }
    static float Compute(Vec2 screenPixels, Vec2 reference, float match);

    void Awake() override;
    void OnDestroy() override;

private:
    Vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
};

}  // namespace hh
