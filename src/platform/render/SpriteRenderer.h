#pragma once
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace hh {

// Draws a sprite at its object: position, rotation and lossy scale of the transform, tinted and flipped.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The sprite's size in the world with the object's scale, world units.
    Vec2 WorldSize() const;

    WorldRect WorldBounds() const override;
    void Draw(DrawContext& context) override;
    bool CoverScreen(DrawContext& context, ScreenCover& cover) override;

private:
    void LocalBox(Vec2& min, Vec2& max) const;

    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace hh
