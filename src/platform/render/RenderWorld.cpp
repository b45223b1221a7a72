/*
 * Keeps a process-wide list of registered renderers and runs the frame from it: ticks and
 * visibility hooks, drawing, and picking for taps. For a scene the list is filtered and sorted
 * back to front once, then culled again for each camera. When hidden parts are cut, the culled
 * list is walked from the front to collect covered rows, and only then drawn from the back.
 * Picking reuses the sort's comparison instead of sorting. Several buffers are function statics
 * kept between calls, so drawing and the visibility pass must not be re-entered.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCover.h"
#include "platform/os/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace hh {

namespace {

// Built on first use, so registering does not depend on the order in which statics are set up. The
// pointers are not owned, and disabling and enabling a renderer moves it to the end.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

RenderWorld::ScreenPass& ScreenPassSlot() {
    static RenderWorld::ScreenPass pass;
    return pass;
}

// Among equals in layer and order, z 5 comes before z 2, so the nearer one is painted over it. The
// creation index settles the rest, which keeps ties from swapping when registration order changes.
bool DrawsBefore(const Renderer* a, const Renderer* b) {
    if (a->SortingLayerOrder() != b->SortingLayerOrder()) return a->SortingLayerOrder() < b->SortingLayerOrder();
    if (a->OrderInLayer() != b->OrderInLayer()) return a->OrderInLayer() < b->OrderInLayer();
    const float za = a->Depth(), zb = b->Depth();
    if (za != zb) return za > zb;
    return a->CreationIndex() < b->CreationIndex();
}

template <class Hook>
void Notify(GameObject& object, Hook hook) {
    // Enabled state is tested right before each call, so a behaviour switched off by an earlier
    // hook in this loop is skipped.
    for (Behaviour* b : object.GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) hook(*b);
}

// Where the later renderers paint opaque, the earlier ones are left out: walked from the front, each is
// told which rows the ones in front of it hide, in slabs across its width, then marks what it covers itself.
struct HiddenParts {
    std::vector<size_t> first;  // per renderer, its first slab (slabs of renderer i: first[i] .. first[i + 1])
    std::vector<ScreenCover::Slab> slabs;
};

void FindHiddenParts(DrawContext& context, const std::vector<Renderer*>& seen, HiddenParts& parts) {
    static ScreenCover cover;
    // Narrower slabs follow the outline of what hides them more closely, at the price of more quads.
    constexpr float kSlabWidth = 40.0f;
    // The cover starts empty for each camera, because its rows are screen positions under that
    // camera's view.
    cover.Reset(Screen::Width(), Screen::Height());
    static std::vector<std::vector<ScreenCover::Slab>> own;  // per renderer, from the front
    own.resize(seen.size());
    bool any = false;
    // Counts down with an unsigned index: the test happens before the decrement, so index 0 is
    // still visited and an empty list ends at once.
    for (size_t i = seen.size(); i-- > 0;) {
        own[i].clear();
        if (any) {
            const WorldRect bounds = seen[i]->WorldBounds();
            // Projection may swap the order of the corners on an axis, while a cover box needs its
            // smaller edge first.
            const Vec2 a = context.ToScreen(bounds.min), b = context.ToScreen(bounds.max);
            cover.HiddenSlabs({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                              kSlabWidth, own[i]);
            // A single slab with nothing hidden says no more than no slabs at all, so it is
            // dropped.
            if (own[i].size() == 1 && own[i][0].hidden.Empty()) own[i].clear();
        }
        // Marked only after its own hidden rows were asked for, or a renderer would hide itself.
        // CoverScreen stands left of the || so that it still runs once something has covered.
        any = seen[i]->CoverScreen(context, cover) || any;
    }
    parts.first.clear();
    parts.slabs.clear();
    for (size_t i = 0; i < seen.size(); ++i) {
        parts.first.push_back(parts.slabs.size());
        parts.slabs.insert(parts.slabs.end(), own[i].begin(), own[i].end());
    }
    // A closing entry, so that first[i + 1] exists for the last renderer too: slab counts 0, 3, 1
    // give first = 0, 0, 3, 4.
    parts.first.push_back(parts.slabs.size());
}

void DrawThrough(Camera& camera, const std::vector<Renderer*>& list, RenderDevice& device) {
    static std::vector<Renderer*> seen;  // kept between frames so that its buffer is reused
    static HiddenParts hidden;
    DrawContext context(device, camera);
    const WorldRect view = camera.ViewBounds();
    seen.clear();
    for (Renderer* r : list)
        if (view.Overlaps(r->WorldBounds())) seen.push_back(r);
    // Two opposite corners bound a picture on screen only while the view is not turned, so a
    // turned view draws everything whole.
    const bool cut = device.CutsHiddenParts() && context.Upright();
    if (cut) FindHiddenParts(context, seen, hidden);
    for (size_t i = 0; i < seen.size(); ++i) {
        if (cut) context.SetHidden(hidden.slabs.data() + hidden.first[i], hidden.first[i + 1] - hidden.first[i]);
        seen[i]->Draw(context);
    }
    context.SetHidden(nullptr, 0);
}

}  // namespace

void RenderWorld::Register(Renderer& renderer) {
    if (renderer.registered_) return;
    renderer.registered_ = true;
    Registry().push_back(&renderer);
}

// Clearing the flag matters beyond the list: UpdateVisibility walks a copy and uses the flag to
// pass over renderers that left during the pass.
void RenderWorld::Unregister(Renderer& renderer) {
    if (!renderer.registered_) return;
    renderer.registered_ = false;
    std::erase(Registry(), &renderer);
}

const std::vector<Renderer*>& RenderWorld::All() { return Registry(); }

std::vector<Renderer*> RenderWorld::DrawList(const Scene& scene) {
    std::vector<Renderer*> list;
    for (Renderer* r : Registry())
        if (&r->OwnerScene() == &scene) list.push_back(r);
    std::stable_sort(list.begin(), list.end(), DrawsBefore);
    return list;
}

// The fallback camera may belong to another scene, and the result is empty when there is no main
// camera either. Cameras of equal depth keep their order from AllEnabled.
std::vector<Camera*> RenderWorld::CamerasOf(const Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::AllEnabled())
        if (&c->OwnerScene() == &scene) cameras.push_back(c);
    if (cameras.empty())
        if (Camera* main = Camera::Main()) cameras.push_back(main);
    // A lone camera needs no order (and no sorting buffer every frame).
    if (cameras.size() > 1)
        std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

void RenderWorld::UpdateVisibility() {
    // A snapshot: hooks may enable, disable or destroy renderers. It and the views of the scenes keep their
    // room from frame to frame, so that a frame allocates nothing here.
    static std::vector<Renderer*> snapshot;
    static std::vector<std::pair<const Scene*, std::vector<WorldRect>>> views;
    snapshot.assign(Registry().begin(), Registry().end());
    // All ticks run before the first visibility test, so the bounds tested below already include
    // this frame's simulation.
    for (Renderer* r : snapshot)
        if (r->registered_) r->Tick();

    size_t viewsUsed = 0;
    for (Renderer* r : snapshot) {
        if (!r->registered_ || !r->Object().HasVisibilityWatchers()) continue;
        const Scene* scene = &r->OwnerScene();
        size_t at = 0;
        while (at < viewsUsed && views[at].first != scene) ++at;
        // A scene's views are computed once per pass, at its first watched renderer. Entries past
        // viewsUsed are left from earlier passes and are overwritten before use.
        if (at == viewsUsed) {
            if (viewsUsed == views.size()) views.emplace_back();
            views[at].first = scene;
            views[at].second.clear();
            for (Camera* c : CamerasOf(*scene)) views[at].second.push_back(c->ViewBounds());
            ++viewsUsed;
        }
        const WorldRect bounds = r->WorldBounds();
        bool seen = false;
        for (const WorldRect& view : views[at].second) seen = seen || view.Overlaps(bounds);
        const bool first = !r->everTested_;
        r->everTested_ = true;
        // A new renderer out of view has seen and visible_ both false, so it stays silent; when it
        // later comes into view the two differ and OnBecameVisible fires.
        if (seen == r->visible_ && !(first && seen)) continue;
        // Stored before the hooks run, so that a hook disabling this renderer has the last word
        // with OnDisable's reset.
        r->visible_ = seen;
        if (seen) Notify(r->Object(), [](Behaviour& b) { b.OnBecameVisible(); });
        else Notify(r->Object(), [](Behaviour& b) { b.OnBecameInvisible(); });
    }
    snapshot.clear();
}

void RenderWorld::SetScreenSpacePass(ScreenPass pass) { ScreenPassSlot() = std::move(pass); }

// Begins the frame but does not end it: the caller still has to call EndFrame. A scene without
// renderers skips its cameras yet still gets its screen-space pass.
void RenderWorld::RenderFrame(SceneManager& scenes, RenderDevice& device) {
    const Camera* main = Camera::Main();
    device.BeginFrame(main ? main->BackgroundColor() : Color::Hex(0x2b2530));
    for (Scene* scene : scenes.AllScenes()) {
        std::vector<Renderer*> list = DrawList(*scene);
        if (!list.empty()) {
            for (Camera* camera : CamerasOf(*scene)) DrawThrough(*camera, list, device);
        }
        if (ScreenPassSlot()) ScreenPassSlot()(*scene, device);
    }
}

// One scan keeps the hit that would be drawn last, so the registry need not be sorted. A hit means
// the point lies in the world bounds, not on a painted pixel.
Renderer* RenderWorld::Pick(Vec2 pixel) {
    Renderer* best = nullptr;
    for (Renderer* r : Registry()) {
        bool hit = false;
        for (Camera* c : CamerasOf(r->OwnerScene())) hit = hit || r->WorldBounds().Contains(c->ScreenToWorld(pixel));
        if (hit && (!best || DrawsBefore(best, r))) best = r;
    }
    return best;
}

void RenderWorld::DispatchTaps(Input& input) {
    for (const Pointer& p : input.Pointers()) {
        if (!p.releasedThisFrame || p.consumed) continue;
        Renderer* released = Pick(p.position);
        // Both points are tested against the present bounds, so a renderer that has moved off the
        // press position since then gets no tap.
        if (!released || Pick(p.pressPosition) != released) continue;
        Notify(released->Object(), [](Behaviour& b) { b.OnTap(); });
    }
}

}  // namespace hh
