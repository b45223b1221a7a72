#include "platform/tween/Tween.h"

#include "platform/tween/TweenCore.h"

namespace hh {

Tween& Tween::SetEase(Ease ease) {
    if (auto core = core_.lock()) core->ease = ease;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Read when the tween starts, so it can change until then.
    if (auto core = core_.lock(); core && !core->started) core->relative = relative;
    return *this;
}

}  // namespace hh
