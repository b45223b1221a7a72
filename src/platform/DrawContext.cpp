/*
 * Collects triangles into one batch of screen-space vertices and sends it to the device when the
 * texture changes, on Flush or on destruction. The camera's values are copied in the constructor,
 * so a context serves one view, and the device must outlive it.
 */
#include "platform/DrawContext.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Screen.h"

namespace hh {

DrawContext::DrawContext(RenderDevice& device, const Camera& camera) : device_(device) {
    centre_ = camera.Position();
    screenCentre_ = {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    ppu_ = camera.PixelsPerUnit();
    view_ = camera.ViewBounds();
    const float radians = camera.Roll() * 3.14159265358979f / 180.0f;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

DrawContext::~DrawContext() { Flush(); }

void DrawContext::Use(const Texture* texture) {
    if (texture != texture_) {
        // A batch is drawn with a single texture, so what is pending goes out under the old one
        // first.
        Flush();
        texture_ = texture;
    }
}

void DrawContext::Quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({ToScreen(corners[i]), color, uvs[i]});
    // Two triangles share the diagonal from corner 0 to 2. With 4 vertices already batched, the
    // indices are 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawContext::Triangles(const Texture* texture, const std::vector<Vertex>& worldVertices, const std::vector<int>& indices) {
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : worldVertices) vertices_.push_back({ToScreen(v.position), v.color, v.uv});
    if (indices.empty()) {
        // Drops an incomplete last triangle: 8 vertices give 6 indices.
        const int n = static_cast<int>(worldVertices.size()) / 3 * 3;
        for (int i = 0; i < n; ++i) indices_.push_back(base + i);
    } else {
        for (int i : indices) indices_.push_back(base + i);
    }
}

void DrawContext::Flush() {
    if (!indices_.empty()) device_.DrawTriangles(texture_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace hh
