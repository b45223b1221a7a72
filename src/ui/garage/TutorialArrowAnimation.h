#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

class RectTransform;

// Tutorial arrows that bounce while their group is shown: arrow 0 swings to its rest place minus
// `distance`, arrow 1 (if any) to its rest place plus `distance`, back and forth until the group is hidden.
class TutorialArrowAnimation : public Behaviour {
public:
    std::vector<RectTransform*> arrows;
    Vec2 distance{0.0f, 16.0f};  // canvas units
    float speed = 0.25f;         // seconds of one leg
    std::vector<Vec2> originalPositions;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hh
