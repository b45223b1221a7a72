#pragma once
#include "core/PhysicsLayers.h"
#include "platform/scene/Behaviour.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "world/zombies/Zombie.h"

namespace hh {

// The kill zone of a geyser's jet: a zombie walking in is thrown up as a limp figure, unpaid.
class GeyserZombieKill : public Behaviour {
public:
    float force = 10000.0f;  // upward push, force units

    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.Object().Layer() != PhysicsLayers::kZombies) return;
        if (Zombie* zombie = other.Object().GetComponent<Zombie>()) zombie->KillZombie({0.0f, force});
    }
};

}  // namespace hh
