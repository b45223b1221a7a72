#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace hh {

// A line through points, of one width, with rounded joins; the texture (if any) stretches along its length.
class LineRenderer : public Renderer {
public:
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoint(int index, Vec2 p) {
        if (index >= 0 && index < static_cast<int>(points_.size())) points_[index] = p;
    }
    // World points, or points local to the object.
    bool UseWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }
    float Width() const { return width_; }  // world units
    void SetWidth(float width) { width_ = width; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }

    WorldRect WorldBounds() const override;
    void Draw(DrawContext& context) override;

private:
    std::vector<Vec2> WorldPoints() const;

    std::vector<Vec2> points_;
    bool worldSpace_ = true;
    float width_ = 0.1f;
    Color color_ = Color::White();
    TexturePtr texture_;
};

}  // namespace hh
