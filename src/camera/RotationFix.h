#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

// Keeps an object's world rotation as it was when it was made, whatever its parent does.
class RotationFix : public Behaviour {
public:
    float rotation = 0.0f;  // degrees
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace hh
