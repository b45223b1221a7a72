/*
 * Turns pointer positions into hits by walking the widget trees from front to back, and turns runs
 * of down, move and up into clicks, taps and scroll drags. A pressed pointer has one record, made
 * on down, updated on move and dropped on up or cancel; the later steps act on what that record
 * caught, not on what lies under the finger by then. Records hold their widgets through ObjectRef
 * and look them up again when needed, since a callback may destroy objects in between.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphic.h"

namespace hh {
namespace {
UIButton* OwnButton(const GameObject& o) {
    for (const auto& c : o.Components())
        if (auto* b = dynamic_cast<UIButton*>(c.get()); b && !b->IsDestroyed()) return b;
    return nullptr;
}

// Front to back: children after their parent draw on top of it, later siblings over earlier ones.
bool Visit(const RectTransform& rt, const RectTransform::Resolved* parent, const UIMatrix& canvasToScreen, Vec2 pixel,
           UIButton* enclosing, UIEventSystem::Hit& out) {
    const GameObject& object = rt.Object();
    if (!object.ActiveSelf()) return false;
    const RectTransform::Resolved r = rt.ResolveFrom(parent);
    // The pixel is taken back into the widget's own space, so the rect tests also hold for rotated
    // and scaled widgets.
    const Vec2 local = (canvasToScreen * r.toCanvas).Inverse().Apply(pixel);
    UIButton* button = enclosing;
    // A button governs the graphics of its whole subtree, and the nearest one wins. A disabled
    // button also hides the enclosing one: graphics below it count as plain graphics and do not
    // press the outer button.
    if (UIButton* own = OwnButton(object)) button = own->Enabled() ? own : nullptr;

    // Outside a clipping rect the children are skipped, but the widget's own graphics are still
    // tested.
    if (!rt.ClipsChildren() || r.rect.Contains(local)) {
        const auto& children = object.GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (const auto* crt = (*it)->Owner().GetComponent<RectTransform>())
                if (Visit(*crt, &r, canvasToScreen, pixel, button, out)) return true;
    }
    const auto& comps = object.Components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<UIGraphic*>(it->get());
        if (!g || !g->Enabled() || g->IsDestroyed() || !g->RaycastTarget() || !g->HitTest(local, r.rect)) continue;
        if (button && !button->Interactable()) continue;  // dimmed buttons let touches through
        out.graphic = g;
        out.button = button;
        out.target = button ? &button->Object() : &g->Object();
        return true;
    }
    return false;
}

void TapBehaviours(GameObject& target) {
    std::vector<Behaviour*> behaviours;
    for (const auto& c : target.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    // The object is checked before each call, because an OnTap that destroys it would leave the
    // rest of the collected pointers dangling.
    ObjectRef<GameObject> alive(&target);
    for (Behaviour* b : behaviours) {
        if (!alive) return;
        if (b->IsActiveAndEnabled()) b->OnTap();
    }
}
}  // namespace

UIEventSystem& UIEventSystem::Instance() {
    static UIEventSystem system;
    return system;
}

void UIEventSystem::Press(UIButton& button) {
    if (!button.Interactable() || !button.IsActiveAndEnabled()) return;
    // Click listeners may destroy the button, so its object is looked up again before the
    // behaviours run.
    ObjectRef<GameObject> target(&button.Object());
    button.Click();
    if (GameObject* object = target.Get()) TapBehaviours(*object);
}

UIEventSystem::Hit UIEventSystem::Raycast(Vec2 pixel) {
    Hit hit;
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    // Canvases are drawn in list order, so searching backwards makes the first hit the topmost
    // one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const RectTransform* root = (*it)->Rect();
        if (root && Visit(*root, nullptr, (*it)->CanvasToScreen(), pixel, nullptr, hit)) return hit;
    }
    return hit;
}

UIEventSystem::Pointer* UIEventSystem::Find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const UIEventSystem::Pointer* UIEventSystem::Find(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void UIEventSystem::Remove(int id) {
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; }),
                    pointers_.end());
}

bool UIEventSystem::Handle(const UIPointerEvent& e) {
    switch (e.type) {
        case UIPointerEvent::Type::Down: return PointerDown(e.pointerId, e.position);
        case UIPointerEvent::Type::Move: return PointerMove(e.pointerId, e.position);
        case UIPointerEvent::Type::Up: return PointerUp(e.pointerId, e.position);
        case UIPointerEvent::Type::Cancel: PointerCancel(e.pointerId); return false;
    }
    return false;
}

bool UIEventSystem::PointerDown(int id, Vec2 pixel) {
    if (Find(id)) PointerCancel(id);  // a lost up event: start afresh
    const Hit hit = Raycast(pixel);
    Pointer p;
    p.id = id;
    p.start = p.last = pixel;
    p.onWidget = static_cast<bool>(hit);
    if (hit) {
        p.target = hit.target;
        // The button is held only if it accepts the press. A button inside a scroll view leaves
        // both on record, and later movement decides which of them gets the gesture.
        if (hit.button && hit.button->PointerDown(id)) p.button = hit.button;
        if (ScrollRect* s = hit.graphic->Object().GetComponentInParent<ScrollRect>(); s && s->IsActiveAndEnabled())
            p.scroll = s;
    }
    pointers_.push_back(p);
    return static_cast<bool>(hit);
}

bool UIEventSystem::PointerMove(int id, Vec2 pixel) {
    Pointer* p = Find(id);
    // No press is on record, as with a hovering mouse, so this only reports what lies underneath.
    if (!p) return IsPointerOverUI(pixel);
    p->last = pixel;
    // The distance runs from the start, not from the last position, so slow movement adds up. From
    // (100, 100), a move to (106, 108) measures exactly 10 and stays a press; (107, 108) is about
    // 10.6 and starts a drag.
    if (!p->dragging && p->scroll && Vec2::Distance(p->start, pixel) > kDragThreshold) {
        p->dragging = true;
        // The button is let go and both references are cleared before the drag begins, so lifting
        // the finger can no longer tap.
        if (UIButton* b = p->button.Get()) b->PointerCancel(id);
        p->button.Reset();
        p->target.Reset();
        p->scroll->BeginDrag(pixel);
    }
    if (p->dragging)
        if (ScrollRect* s = p->scroll.Get()) s->Drag(pixel);
    return p->onWidget;
}

bool UIEventSystem::PointerUp(int id, Vec2 pixel) {
    Pointer* found = Find(id);
    if (!found) return IsPointerOverUI(pixel);
    // The record is copied and removed before any callback runs, because a callback may add or
    // remove pointers and so move the vector's elements.
    const Pointer p = *found;
    Remove(id);
    if (p.dragging) {
        if (ScrollRect* s = p.scroll.Get()) s->EndDrag();
        return true;
    }
    const Hit hit = Raycast(pixel);
    GameObject* target = p.target.Get();
    // Pressing one widget and lifting over another gives false here, and the held button is told
    // so.
    const bool over = target && hit.target == target;
    if (UIButton* b = p.button.Get()) {
        b->PointerUp(id, over);
    } else if (over && hit.button) {
        return true;  // a button that was not interactable when pressed does not take the tap
    }
    // The reference is tested again because the button's PointerUp may have destroyed the object
    // behind the raw pointer.
    if (over && p.target) TapBehaviours(*target);
    return static_cast<bool>(hit);
}

void UIEventSystem::PointerCancel(int id) {
    Pointer* p = Find(id);
    if (!p) return;
    if (UIButton* b = p->button.Get()) b->PointerCancel(id);
    if (p->dragging)
        if (ScrollRect* s = p->scroll.Get()) s->EndDrag();
    Remove(id);
}

void UIEventSystem::ProcessInput(Input& input) {
    const std::vector<hh::Pointer> pointers = input.Pointers();  // a tap may change the input's list
    for (const hh::Pointer& ip : pointers) {
        bool onWidget = false;
        // Down uses the place where the press began and the move below carries on to the current
        // place, so a quick swipe within one frame can still become a drag.
        if (ip.pressedThisFrame) onWidget = PointerDown(ip.id, ip.pressPosition);
        if (const Pointer* mine = Find(ip.id)) {
            // Read before PointerUp removes the record. A press begun on a widget stays consumed
            // after sliding off it, and one begun on the world is not consumed for passing over a
            // widget.
            onWidget = onWidget || mine->onWidget;
            if (ip.position != mine->last) PointerMove(ip.id, ip.position);
        }
        if (ip.releasedThisFrame && Find(ip.id)) PointerUp(ip.id, ip.position);
        if (onWidget) input.ConsumePointer(ip.id);
    }
}

// PointerCancel removes the record whose id it gets, which is what lets the loop end.
void UIEventSystem::CancelAll() {
    while (!pointers_.empty()) PointerCancel(pointers_.back().id);
}

}  // namespace hh
