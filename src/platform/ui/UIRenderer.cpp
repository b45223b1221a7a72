/*
 * Walks the tree of each active canvas from its root, letting enabled graphics append their
 * triangles, then sends the finished batches to the device. The clip is passed down the recursion
 * by value, so a child's clip cannot leak to its siblings. The mesh, however, holds one current
 * clip shared by the whole walk, which has to be set before anything is appended.
 */
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIGraphic.h"

namespace hh {
namespace {
struct Clip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels
};

PixelRect ToPixelRect(const Clip& c) {
    if (!c.on) return {};
    const int x0 = static_cast<int>(std::floor(c.x0)), y0 = static_cast<int>(std::floor(c.y0));
    const int x1 = static_cast<int>(std::ceil(c.x1)), y1 = static_cast<int>(std::ceil(c.y1));
    // Rounding outwards keeps partly covered pixels: 10.4 to 20.2 becomes x 10 and width 11. The
    // size is at least 1 because a width of 0 would mean no clip.
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// The focused button of the front window, whose highlight is drawn after it and its children.
struct Focus {
    const GameObject* target = nullptr;
    const FocusHighlight* highlight = nullptr;
};

void Visit(UIMesh& mesh, const RectTransform& rt, const RectTransform::Resolved* parent, const UIMatrix& canvasToScreen,
           float ppu, Clip clip, const Focus& focus) {
    const GameObject& object = rt.Object();
    if (!object.ActiveSelf()) return;
    const RectTransform::Resolved r = rt.ResolveFrom(parent);
    const UIMatrix toScreen = canvasToScreen * r.toCanvas;
    // Kept for the highlight, which is limited by the ancestors' clips but not by this widget's
    // own.
    const Clip inherited = clip;
    // Set on each visit, since the subtree visited before may have left another clip in the mesh.
    mesh.SetClip(ToPixelRect(clip));
    for (const auto& c : object.Components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->Enabled() && !g->IsDestroyed())
            g->BuildMesh(mesh, r, toScreen, ppu);

    if (rt.ClipsChildren()) {
        // Rotation or a flipped axis can make any corner the outermost, so all four are mapped and
        // the clip is the upright box around them.
        const Vec2 a = toScreen.Apply(r.rect.Min()), b = toScreen.Apply(r.rect.Max());
        const Vec2 c = toScreen.Apply({r.rect.x, r.rect.y + r.rect.height}),
                   d = toScreen.Apply({r.rect.x + r.rect.width, r.rect.y});
        Clip own{true, std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
                 std::max({a.y, b.y, c.y, d.y})};
        // Nested clips intersect, so a child never shows outside an outer viewport.
        if (clip.on) {
            own.x0 = std::max(own.x0, clip.x0);
            own.y0 = std::max(own.y0, clip.y0);
            own.x1 = std::min(own.x1, clip.x1);
            own.y1 = std::min(own.y1, clip.y1);
        }
        if (own.x1 <= own.x0 || own.y1 <= own.y0) return;  // nothing of the children can show
        clip = own;
    }
    for (Transform* child : object.GetTransform().Children())
        if (const auto* crt = child->Owner().GetComponent<RectTransform>())
            Visit(mesh, *crt, &r, canvasToScreen, ppu, clip, focus);
    if (&object == focus.target && focus.highlight) {
        mesh.SetClip(ToPixelRect(inherited));
        focus.highlight->Build(mesh, r.rect, toScreen, Time::RealtimeSinceStartup());
    }
}
}  // namespace

void UIRenderer::BuildCanvas(const Canvas& canvas, UIMesh& mesh) {
    const RectTransform* root = canvas.Rect();
    if (!root) return;
    FocusNavigator& navigator = FocusNavigator::Instance();
    const Focus focus{navigator.HighlightTarget(), &navigator.Highlight()};
    Visit(mesh, *root, nullptr, canvas.CanvasToScreen(), canvas.ScaleFactor(), {}, focus);
    // Leaves no clip behind for whatever is appended next.
    mesh.SetClip({});
}

void UIRenderer::BuildMesh(UIMesh& mesh) {
    for (const Canvas* canvas : Canvas::ActiveCanvases()) BuildCanvas(*canvas, mesh);
}

}  // namespace hh

namespace hh {

void UIRenderer::Draw(RenderDevice& device) {
    static UIMesh mesh;  // kept between frames so that its buffers are reused
    mesh.Clear();
    BuildMesh(mesh);
    for (const UIDrawBatch& b : mesh.Batches()) {
        device.SetClip(b.clip);
        device.DrawTriangles(b.texture, b.vertices);
    }
    // The clip stays set on the device, so it is lifted here or later drawing would be cut to the
    // last batch's rectangle.
    device.SetClip({});
}

}  // namespace hh
