#include "platform/scene/GameLoop.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace hh {

template <class Fn>
void GameLoop::ForEachScene(Fn&& fn) {
    // Loads take effect at the end of the frame only, so the list is stable during the passes.
    scenes_.CollectScenes(passScenes_);
    for (Scene* scene : passScenes_) fn(*scene);
}

void GameLoop::RunFrame(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    Time::BeginFrame(realSeconds);
    if (hooks_.pollInput) hooks_.pollInput();

    ForEachScene([](Scene& s) { s.RunPendingStarts(); });

    // Physics follows game time: a time scale of 0 stops it, 0.15 slows it.
    const float step = Time::FixedDeltaTime();
    accumulator_ += realSeconds * Time::TimeScale();
    stepsLastFrame_ = 0;
    while (step > 0.0f && accumulator_ >= step) {
        if (stepsLastFrame_ == kMaxStepsPerFrame) {
            accumulator_ = 0.0f;
            break;
        }
        accumulator_ -= step;
        Time::SetStepOfFrame(stepsLastFrame_);
        ++stepsLastFrame_;
        Time::SetInFixedStep(true);
        ForEachScene([this](Scene& s) {
            s.FixedUpdate();
            if (hooks_.physicsStep) hooks_.physicsStep(s);
        });
        Time::SetInFixedStep(false);
        ForEachScene([](Scene& s) { s.RunPendingStarts(); });
    }

    Time::SetPhase(FramePhase::Update);
    ForEachScene([](Scene& s) { s.Update(); });
    Time::SetPhase(FramePhase::Late);
    ForEachScene([](Scene& s) { s.StepRoutines(false); });
    ForEachScene([](Scene& s) { s.LateUpdate(); });
    if (hooks_.tweens) hooks_.tweens(realSeconds);
    if (hooks_.visibility) hooks_.visibility();
    if (hooks_.render) hooks_.render();
    ForEachScene([](Scene& s) { s.StepRoutines(true); });
    if (hooks_.endOfFrame) hooks_.endOfFrame(realSeconds);
    ForEachScene([](Scene& s) { s.FlushDestroyed(); });
    const long built = scenes_.BuildCount();
    scenes_.ProcessPending();
    // A new scene starts its physics clock afresh: what its first frames step does not depend on how the
    // frames before it happened to fall.
    if (scenes_.BuildCount() != built) accumulator_ = 0.0f;
}

}  // namespace hh
