#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenCover.h"
#include "platform/math/Vec2.h"
#include "platform/math/WorldRect.h"

namespace hh {

class Camera;

// What a renderer draws into: world positions go in, screen triangles come out, batched by texture so that
// a screen full of sprites costs a few draw calls.
class DrawContext {
public:
    DrawContext(RenderDevice& device, const Camera& camera);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    Vec2 ToScreen(Vec2 world) const {
        const Vec2 d = world - centre_;
        return {screenCentre_.x + (d.x * cos_ + d.y * sin_) * ppu_,
                screenCentre_.y - (-d.x * sin_ + d.y * cos_) * ppu_};
    }
    // The world point at a screen point (pixels).
    Vec2 ToWorld(Vec2 screen) const {
        const float x = (screen.x - screenCentre_.x) / ppu_, y = (screenCentre_.y - screen.y) / ppu_;
        return centre_ + Vec2{x * cos_ - y * sin_, x * sin_ + y * cos_};
    }
    float PixelsPerUnit() const { return ppu_; }
    // The camera's view box, for renderers that cull parts of themselves.
    const WorldRect& View() const { return view_; }
    // The view is not rolled: world axes are screen axes.
    bool Upright() const { return sin_ == 0.0f && cos_ > 0.0f; }
    // What is painted over later in the frame, in slabs side by side across the screen; quads lying square
    // to the screen leave it out. The slabs must outlive the drawing that uses them.
    void SetHidden(const ScreenCover::Slab* slabs, size_t count) {
        slabs_ = slabs;
        slabCount_ = count;
    }
    RenderDevice& Device() { return device_; }

    // Corners in world units, counter-clockwise from the bottom left; uvs in the same order.
    void Quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    // Vertices with world positions; indices as for RenderDevice::DrawTriangles (empty: three at a time).
    void Triangles(const Texture* texture, const std::vector<Vertex>& worldVertices,
                   const std::vector<int>& indices = {});
    void Flush();

private:
    // What the next triangles draw with; opaque: they show only opaque pixels of it (see RenderDevice).
    void Use(const Texture* texture, bool opaque = false);
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    // The part of a straight quad that shows a part of its picture (texture coordinates), less what the hidden
    // slabs cover when cutHidden (the quad must then lie square to the screen).
    void AddShownPart(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Texture::Box& part, Color color,
                      bool cutHidden = true);
    // The part of the quad between fractions s0..s1 of its width and t0..t1 of its height.
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], float s0, float s1, float t0, float t1, Color color);
    // The same, less the stretch h0..h1 of its height.
    void AddQuadAround(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], float s0, float s1, float t0, float t1, float h0,
                       float h1, Color color);

    RenderDevice& device_;
    Vec2 centre_;
    Vec2 screenCentre_;
    float ppu_ = 1.0f;
    WorldRect view_{};
    float cos_ = 1.0f;
    float sin_ = 0.0f;
    const ScreenCover::Slab* slabs_ = nullptr;
    size_t slabCount_ = 0;
    const Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace hh
