#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/math/Vec2.h"

namespace hh {

// A picture to draw: part of a texture, the point it is held by (pivot, 0..1 from the left and from the
// bottom) and its scale in the world (pixels per world unit; the art is drawn at 128).
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 128.0f;

    Sprite(TexturePtr texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);

    // A picture under assets/sprites ("ui/coin.png"), cached. Its pivot and pixels per unit come from
    // assets/sprites/pivots.txt when listed there, else the centre and 128. A missing file gives the
    // placeholder texture and a log line.
    static std::shared_ptr<Sprite> Load(const std::string& relativePath);
    // The same picture for a use whose showing on screen is known (a window may keep it smaller); cached
    // apart from the plain one.
    static std::shared_ptr<Sprite> Load(const std::string& relativePath, const PictureFit& fit);
    // The size in pixels of a picture under assets/sprites, from its file's header (zero when unreadable).
    static Vec2 FileSize(const std::string& relativePath);
    // The same picture with its colours moved toward `toward` by `share` (0 none, 1 all the way), its
    // shape and see-through parts kept: a pale copy, for ghosts. Cached like Load.
    static std::shared_ptr<Sprite> LoadWashed(const std::string& relativePath, Color toward, float share);
    // The whole texture, centred.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, float pixelsPerUnit = kDefaultPixelsPerUnit);
    // Forgets the cached sprites and pivot list (tests, a new drawing surface).
    static void ClearCache();
    // Forgets the cached sprites that nothing else holds, so that their textures can go too.
    static void ReleaseUnused();

    const TexturePtr& GetTexture() const { return texture_; }
    PixelRect Rect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : kDefaultPixelsPerUnit; }

    // Size in world units at scale 1.
    Vec2 Size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    // Bottom-left and top-right corners relative to the pivot, in world units.
    Vec2 LocalMin() const { return {-pivot_.x * Size().x, -pivot_.y * Size().y}; }
    Vec2 LocalMax() const { return LocalMin() + Size(); }
    // Texture coordinates (0..1) of the top-left and bottom-right corners of the rect.
    Vec2 UvTopLeft() const;
    Vec2 UvBottomRight() const;

private:
    TexturePtr texture_;
    PixelRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace hh
