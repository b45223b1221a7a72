#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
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
        return {screenCentre_.x + (d.x * cos_ + d.y * sin_) * ppu_, screenCentre_.y - (-d.x * sin_ + d.y * cos_) * ppu_};
    }
    float PixelsPerUnit() const { return ppu_; }
    // The camera's view box, for renderers that cull parts of themselves.
    const WorldRect& View() const { return view_; }

    // Corners in world units, counter-clockwise from the bottom left; uvs in the same order.
    void Quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    // Vertices with world positions; indices as for RenderDevice::DrawTriangles (empty: three at a time).
    void Triangles(const Texture* texture, const std::vector<Vertex>& worldVertices, const std::vector<int>& indices = {});
    void Flush();

private:
    void Use(const Texture* texture);

    RenderDevice& device_;
    Vec2 centre_;
    Vec2 screenCentre_;
    float ppu_ = 1.0f;
    WorldRect view_{};
    float cos_ = 1.0f;
    float sin_ = 0.0f;
    const Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace hh
