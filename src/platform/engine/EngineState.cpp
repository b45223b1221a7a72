/*
 * Puts the process-wide services back to their defaults in one pass, tweens first and sound last.
 * Engine's constructor runs the reset it is given before it makes its scene manager the current
 * one.
 */
#include "platform/engine/EngineState.h"

#include "platform/audio/AudioDevice.h"
#include "platform/files/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/math/Random.h"
#include "platform/os/Device.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UIEventSystem.h"

namespace hh {

void EngineState::ResetAll() {
    TweenService::Instance().KillAll();
    UIEventSystem::Instance().CancelAll();
    FocusNavigator::Instance().Reset();
    Input::Instance().Reset();
    // The bindings are replaced by a default-built set, so keys changed in an earlier run do not
    // carry over.
    Input::Instance().SetBindings(InputBindings{});
    Time::Reset();
    Physics2D::ResetLayerCollisions();
    Random::Reset();
    Resources::SetAssetsDir("");
    Device::Reset();
    AudioDevice& audio = AudioDevice::Instance();
    audio.SetMuted(false);
    audio.SetMasterVolume(1.0f);
}

}  // namespace hh
