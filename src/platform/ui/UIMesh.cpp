/*
 * Collects triangles in draw order and opens a new batch when the texture or clip differs from the
 * last one. Only the last batch is tried for merging, because adding to an earlier one would
 * change what draws on top.
 */
#include "platform/ui/UIMesh.h"

namespace hh {
namespace {
bool SameClip(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

void UIMesh::Clear() {
    for (size_t i = 0; i < used_; ++i) batches_[i].vertices.clear();
    used_ = 0;
    clip_ = {};
}

std::vector<Vertex>& UIMesh::Target(const Texture* texture) {
    if (used_ > 0) {
        UIDrawBatch& last = batches_[used_ - 1];
        if (last.texture == texture && SameClip(last.clip, clip_)) return last.vertices;
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    // A slot left from an earlier frame is reused with its buffer, which Clear has already
    // emptied.
    UIDrawBatch& b = batches_[used_++];
    b.texture = texture;
    b.clip = clip_;
    return b.vertices;
}

void UIMesh::AddQuad(const Texture* texture, const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color) {
    std::vector<Vertex>& v = Target(texture);
    const Vertex q[4] = {{p[0], color, uv[0]}, {p[1], color, uv[1]}, {p[2], color, uv[2]}, {p[3], color, uv[3]}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    v.insert(v.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

void UIMesh::AddTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c) {
    std::vector<Vertex>& v = Target(texture);
    v.insert(v.end(), {a, b, c});
}

int UIMesh::TriangleCount() const {
    size_t n = 0;
    for (const UIDrawBatch& b : Batches()) n += b.vertices.size() / 3;
    return static_cast<int>(n);
}

}  // namespace hh
