#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace hh {

// A simple polygon (convex or not, either winding) in the object's local space. Concave or large outlines are
// cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const BodySpace& space) override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace hh
