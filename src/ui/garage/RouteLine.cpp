/*
 * Draws a polyline as pairs of rounded images, a wider rim and a narrower fill for each stretch.
 * Build creates the pairs and keeps the points, and Place derives position, size and angle from
 * them. SetPoint moves one point and lays out again just the stretches touching it. Build appends
 * to the piece lists, so a rebuild needs DestroyPieces first.
 */
#include "ui/garage/RouteLine.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIImage.h"

namespace hh {
namespace {

UIImage& Capsule(Scene& scene, RectTransform& layer, Color color, float width) {
    GameObject& object = scene.CreateObject("stretch", &layer.Object());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    auto& image = object.AddComponent<UIImage>();
    image.SetColor(color);
    image.SetCornerRadius(width * 0.5f);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

void RouteLine::Build(Scene& scene, RectTransform& rimLayer, RectTransform& fillLayer, const RouteLineLook& look,
                      const std::vector<Vec2>& points) {
    look_ = look;
    points_ = points;
    // Four points give three stretches, one point gives one dot, and none gives nothing.
    const size_t stretches = points.size() < 2 ? points.size() : points.size() - 1;
    for (size_t i = 0; i < stretches; ++i) {
        rims_.push_back(&Capsule(scene, rimLayer, look.rimColor, look.width + 2.0f * look.rim));
        fills_.push_back(&Capsule(scene, fillLayer, look.fill, look.width));
        Place(i);
    }
}

void RouteLine::SetPoint(size_t index, Vec2 position) {
    if (index >= points_.size()) return;
    points_[index] = position;
    if (index > 0) Place(index - 1);
    // The last point of a longer line starts no stretch, so its index equals the piece count and
    // is skipped here.
    if (index < rims_.size()) Place(index);
}

void RouteLine::Place(size_t stretch) {
    const Vec2 a = points_[stretch];
    // A lone point serves as both ends, which gives length 0 and a round dot.
    const Vec2 b = points_.size() > stretch + 1 ? points_[stretch + 1] : a;
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float degrees = length > 1e-4f ? std::atan2(d.y, d.x) * 57.29578f : 0.0f;
    const UIImage* pair[2] = {rims_[stretch], fills_[stretch]};
    for (int k = 0; k < 2; ++k) {
        const float width = look_.width + (k == 0 ? 2.0f * look_.rim : 0.0f);
        RectTransform& rect = *pair[k]->Rect();
        rect.SetAnchoredPosition((a + b) * 0.5f);
        // The extra width puts the round caps' centres on the points: from (0,0) to (30,40) with
        // width 12 and rim 3, the fill is 62 by 12 and the rim 68 by 18.
        rect.SetSize({length + width, width});
        rect.GetTransform().SetLocalRotation(degrees);
    }
}

void RouteLine::DestroyPieces() {
    for (auto* list : {&rims_, &fills_})
        for (UIImage* image : *list)
            if (image && !image->IsDestroyed()) image->OwnerScene().Destroy(image->Object());
    rims_.clear();
    fills_.clear();
}

}  // namespace hh
