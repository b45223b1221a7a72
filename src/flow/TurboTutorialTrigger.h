#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

// A trigger of the tutorial stage before a long climb: the first time anything enters it the game slows
// down and the turbo button is shown with its hint.
class TurboTutorialTrigger : public Behaviour {
public:
    bool triggered = false;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hh
