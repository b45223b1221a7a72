#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/math/Vec2.h"

namespace hh {

class RectTransform;
class Scene;
class UIImage;

// How a route line looks: a rounded band with a darker rim, in canvas units.
struct RouteLineLook {
    float width = 12.0f;
    float rim = 3.0f;  // rim width on each side
    Color fill = Color::Hex(0xffc93c);
    Color rimColor = Color::Hex(0x1f1a17);
};

// One line of the map's route through its points (positions in the canvas units of the layers' parent,
// from its lower-left corner): each stretch is a capsule, so the joins are round. The rims of every line
// lie in one layer under the fills of every line, so lines that meet show no seam.
class RouteLine : public Component {
public:
    // Builds the capsules of a line of `points.size()` points under the two layers.
    void Build(Scene& scene, RectTransform& rimLayer, RectTransform& fillLayer, const RouteLineLook& look,
               const std::vector<Vec2>& points);
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoint(size_t index, Vec2 position);
    // The line's capsules, which live in the layers rather than under this object.
    void DestroyPieces();

private:
    void Place(size_t stretch);

    RouteLineLook look_;
    std::vector<Vec2> points_;
    std::vector<UIImage*> rims_, fills_;  // one per stretch (a single point has one dot)
};

}  // namespace hh
