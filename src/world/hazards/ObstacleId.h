#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

class SpriteRenderer;

// What a stack marker stands for.
enum class Obstacles : int { crate = 0, woodPlank = 1, barrel = 2 };

// A placeholder of one object of a crate stack: its kind, and its place and rotation by its own transform.
// A plank marker's object name carries the plank's number (1-based), e.g. "plank2".
class ObstacleId : public Behaviour {
public:
    Obstacles obstacle = Obstacles::crate;
    SpriteRenderer* obstacleSprite = nullptr;  // the preview picture shown until the stack appears
};

}  // namespace hh
