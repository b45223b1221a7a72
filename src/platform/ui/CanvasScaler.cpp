/*
 * Turns a screen size into pixels per canvas unit, by a weighted blend of the width and height
 * ratios or by the smaller of the two. Awake hands the scaler to the canvas on the same object,
 * which then asks it for the factor whenever it needs one.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"

namespace hh {

// Clamping would let NaN through, so values that aren't finite become 0.5 first.
void CanvasScaler::SetMatchWidthOrHeight(float m) { match_ = std::clamp(std::isfinite(m) ? m : 0.5f, 0.0f, 1.0f); }

float CanvasScaler::Compute(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // With a 1280x720 reference, a 2560x720 screen and match 0.5, the logs are 1 and 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

float CanvasScaler::ComputeExpand(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float CanvasScaler::ScaleFactorFor(Vec2 screenPixels) const {
    return mode_ == ScreenMatchMode::Expand ? ComputeExpand(screenPixels, referenceResolution_)
                                            : Compute(screenPixels, referenceResolution_, match_);
}

void CanvasScaler::Awake() {
    if (Canvas* canvas = Object().GetComponent<Canvas>()) canvas->scaler_ = this;
}

void CanvasScaler::OnDestroy() {
    if (Canvas* canvas = Object().GetComponent<Canvas>(); canvas && canvas->scaler_ == this) canvas->scaler_ = nullptr;
}

}  // namespace hh
