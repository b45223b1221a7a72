#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

class Camera;

// Keeps the sky picture, which hangs on the stage camera, over the whole view whatever the window's shape:
// it never gets smaller than the size it was made for, and grows with very wide or tall views.
class SkyCover : public Behaviour {
public:
    Camera* viewCamera = nullptr;
    Vec2 pictureSize{};     // world units at scale 1
    Vec2 minimumSize{};     // world units it always covers
    float overlap = 1.04f;  // a little more than the view, so that no edge shows

    void LateUpdate() override;
};

}  // namespace hh
