#pragma once
#include "platform/physics/Collider2D.h"

namespace hh {

// A circle; its radius grows with the larger of the object's axis scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }  // world units before scale
    void SetRadius(float radius);

protected:
    void BuildShapes(const BodySpace& space) override;

private:
    float radius_ = 0.5f;
};

}  // namespace hh
