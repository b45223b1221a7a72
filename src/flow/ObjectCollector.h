#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

// A trigger behind the car that puts away what reaches it: pooled crates, planks, barrels and zombies are
// deactivated; geysers are silenced.
class ObjectCollector : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hh
