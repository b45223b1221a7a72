#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

// Spins an object about its own axis.
class Circular : public Behaviour {
public:
    float circularSpeed = 500.0f;  // degrees per second, counter-clockwise for positive values
    void FixedUpdate() override;
};

}  // namespace hh
