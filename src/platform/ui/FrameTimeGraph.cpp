/*
 * Draws the recorded frame times as coloured bars, then lays two reference lines over them.
 * Everything is a flat quad made by one helper, and the statistics are read afresh whenever the
 * mesh is built.
 */
#include "platform/ui/FrameTimeGraph.h"

#include <algorithm>

#include "platform/os/FrameStats.h"
#include "platform/ui/UIMesh.h"

namespace hh {

namespace {

// Corners run lower left, lower right, upper right, upper left in the widget's space (y up); the
// texture coordinates follow the same order.
void Box(UIMesh& mesh, const UIMatrix& m, float x0, float y0, float x1, float y1, Color color) {
    const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    static const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh.AddQuad(nullptr, corners, uvs, color);
}

}  // namespace

void FrameTimeGraph::BuildMesh(UIMesh& mesh, const RectTransform::Resolved& where, const UIMatrix& m, float) {
    if (!stats || topMs <= 0.0f) return;
    const UIRect& r = where.rect;
    const float barWidth = r.width / FrameStats::kHistory;
    const int count = stats->Count();
    for (int i = 0; i < count; ++i) {
        const FrameStats::Frame& f = stats->Ago(i);
        // Bar widths come from the full history length, so a history still filling leaves the left
        // part empty.
        const float x1 = r.x + r.width - barWidth * static_cast<float>(i), x0 = x1 - barWidth;
        // With topMs at 50, a 25 ms frame fills half the height and a 75 ms frame is held at the
        // full height.
        const float h = std::min(f.frameMs / topMs, 1.0f) * r.height;
        // Green within a 60 fps frame, yellow within 30 fps, red beyond.
        const Color c = f.frameMs <= 1000.0f / 60.0f   ? Color::Hex(0x5fd35f)
                        : f.frameMs <= 1000.0f / 30.0f ? Color::Hex(0xf2d23c)
                                                       : Color::Hex(0xe8503a);
        Box(mesh, m, x0, r.y, x1, r.y + h, c);
    }
    for (const float ms : {1000.0f / 60.0f, 1000.0f / 30.0f}) {
        // With topMs at 50 the lines lie at one third and two thirds of the height. A time above
        // topMs puts its line on the top edge.
        const float y = r.y + std::min(ms / topMs, 1.0f) * r.height;
        Box(mesh, m, r.x, y - 0.5f, r.x + r.width, y + 0.5f, Color::White().WithAlpha(0.6f));
    }
}

}  // namespace hh
