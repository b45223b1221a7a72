/*
 * Advances the static clock once per frame, scaled and unscaled time side by side, and can put
 * every field back to its starting value.
 */
#include "platform/scene/Time.h"

namespace hh {

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = unscaledSeconds;
    // At scale 0.15, a 0.02 s frame adds 0.003 s.
    deltaTime_ = unscaledSeconds * timeScale_;
    time_ += deltaTime_;
    realtime_ += unscaledSeconds;
    ++frameCount_;
    phase_ = FramePhase::Input;
    stepOfFrame_ = 0;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = 1.0f / 60.0f;
    time_ = realtime_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    targetFrameRate_ = 60;
    inFixedStep_ = false;
    phase_ = FramePhase::Input;
    stepOfFrame_ = 0;
}

}  // namespace hh
