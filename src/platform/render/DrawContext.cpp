#include "platform/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/os/Screen.h"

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
        Flush();
        texture_ = texture;
    }
}

namespace {

// The part [from, to] of the stretch a..b that lies inside [low, high], as fractions of a..b; false when none.
bool Overlap(float a, float b, float low, float high, float& from, float& to) {
    const float lo = std::max(std::min(a, b), low), hi = std::min(std::max(a, b), high);
    if (lo >= hi) return false;
    from = (lo - a) / (b - a);
    to = (hi - a) / (b - a);
    if (from > to) std::swap(from, to);
    return true;
}

}  // namespace

void DrawContext::Quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    Use(texture);
    Vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
    Vec2 uv[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
    // A picture with wide see-through margins (a backdrop band, its sky cut away) is drawn only where it shows:
    // the software drawing of a window pays for every pixel covered, even a clear one.
    if (texture) {
        device_.PrepareToDraw(*texture);
        const Texture::Box& box = texture->Content();
        const bool margins = box.u0 > 0.0f || box.v0 > 0.0f || box.u1 < 1.0f || box.v1 < 1.0f;
        const bool straight = uvs[3].x == uvs[0].x && uvs[2].x == uvs[1].x && uvs[1].y == uvs[0].y &&
                              uvs[2].y == uvs[3].y && uvs[1].x != uvs[0].x && uvs[3].y != uvs[0].y;
        const Vec2 skew = corners[0] + corners[2] - corners[1] - corners[3];
        const float extent = std::fabs(corners[2].x - corners[0].x) + std::fabs(corners[2].y - corners[0].y);
        if (margins && straight && std::fabs(skew.x) + std::fabs(skew.y) <= 1e-4f * extent) {
            float s0, s1, t0, t1;
            if (!Overlap(uvs[0].x, uvs[1].x, box.u0, box.u1, s0, s1) || !Overlap(uvs[0].y, uvs[3].y, box.v0, box.v1, t0, t1))
                return;  // nothing of it shows
            if (s0 > 0.0f || s1 < 1.0f || t0 > 0.0f || t1 < 1.0f) {
                const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
                const float du = uvs[1].x - uvs[0].x, dv = uvs[3].y - uvs[0].y;
                const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
                for (int i = 0; i < 4; ++i) {
                    c[i] = corners[0] + across * s[i] + up * t[i];
                    uv[i] = {uvs[0].x + du * s[i], uvs[0].y + dv * t[i]};
                }
            }
        }
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({ToScreen(c[i]), color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawContext::Triangles(const Texture* texture, const std::vector<Vertex>& worldVertices, const std::vector<int>& indices) {
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : worldVertices) vertices_.push_back({ToScreen(v.position), v.color, v.uv});
    if (indices.empty()) {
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
