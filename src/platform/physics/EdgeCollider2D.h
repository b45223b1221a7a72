#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace hh {

// A line through points in the object's local space: the terrain. By default it is a smooth one-sided chain
// that is solid on the right of the point order, so a ground line given from left to right holds things up
// from above and lets a body that got below it rise back through. Two-sided edges block from both sides.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    bool TwoSided() const { return twoSided_; }
    void SetTwoSided(bool twoSided);

protected:
    void BuildShapes(const BodySpace& space) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool twoSided_ = false;
};

}  // namespace hh
