#pragma once
#include "platform/tween/Ease.h"
#include "platform/tween/TweenControl.h"

namespace hh {

// A handle to one value tween made by TweenService::To or FromTo (or an empty one made by DelayedCall).
// Default-constructed handles refer to nothing.
class Tween : public TweenControl<Tween> {
public:
    Tween() = default;

    // The curve from start to end; OutQuad unless set.
    Tween& SetEase(Ease ease);
    // The end value is added to the start value read when the tween starts ("move by", not "move to").
    Tween& SetRelative(bool relative = true);

private:
    explicit Tween(std::weak_ptr<TweenCore> core) : TweenControl(std::move(core)) {}
    friend class TweenService;
    friend class TweenSequence;
};

}  // namespace hh
