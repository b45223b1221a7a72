#pragma once
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/math/Vec2.h"

namespace hh {

// Triangles of one texture under one clip rectangle, in screen pixels.
struct UIDrawBatch {
    const Texture* texture = nullptr;  // null: plain colour
    PixelRect clip{};                  // w == 0: no clip
    std::vector<Vertex> vertices;      // three per triangle
};

// The triangles of the widgets of a frame, in draw order, merged into batches where texture and clip allow.
class UIMesh {
public:
    // Empties the mesh but keeps its buffers, so that a mesh built every frame stops allocating.
    void Clear();
    void SetClip(PixelRect clip) { clip_ = clip; }
    PixelRect Clip() const { return clip_; }

    // Corners in order lower left, lower right, upper right, upper left (as the widget sees them), with
    // their texture coordinates.
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    void AddTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c);

    std::span<const UIDrawBatch> Batches() const { return {batches_.data(), used_}; }
    int TriangleCount() const;

private:
    std::vector<Vertex>& Target(const Texture* texture);
    std::vector<UIDrawBatch> batches_;  // the first used_ are this frame's
    size_t used_ = 0;
    PixelRect clip_{};
};

}  // namespace hh
