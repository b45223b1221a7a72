#pragma once
#include "platform/physics/Collider2D.h"

namespace hh {

// A rectangle centred on the offset, turned and scaled with the object.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }  // full width and height, world units before scale
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const BodySpace& space) override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace hh
