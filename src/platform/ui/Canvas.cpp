/*
 * Keeps a process-wide list of enabled canvases and turns it into a draw order, and converts
 * between canvas units and screen pixels. OnEnable adds a canvas and OnDisable, OnDestroy or the
 * destructor takes it out, so the raw pointers in the list stay valid. The scale is computed
 * afresh from the screen size on every call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/os/Screen.h"

namespace hh {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
long g_nextSerial = 1;
}  // namespace

Vec2 Canvas::ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

float Canvas::ScaleFactor() const {
    const float s = scaler_ ? scaler_->ScaleFactorFor(PixelSize()) : 1.0f;
    // The floor keeps the division in Size() finite; a NaN factor fails the comparison and ends up
    // here too.
    return s > 1e-4f ? s : 1e-4f;
}

Vec2 Canvas::PixelSize() const { return ScreenSize(); }

Vec2 Canvas::Size() const { return PixelSize() / ScaleFactor(); }

UIMatrix Canvas::CanvasToScreen() const {
    const float s = ScaleFactor();
    // Flips y as it scales: at scale 2 on a screen 1080 high, canvas y 100 lands on pixel row 1080
    // - 200 = 880.
    return {s, 0.0f, 0.0f, -s, 0.0f, PixelSize().y};
}

RectTransform* Canvas::Rect() const {
    if (!rect_)
        if ((rect_ = Object().GetComponent<RectTransform>())) rect_->canvas_ = const_cast<Canvas*>(this);
    return rect_;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (!c->IsActiveAndEnabled()) continue;
        // A canvas inside another one is drawn as part of it.
        const GameObject* parent = c->Object().Parent();
        // The search starts at the parent so that a canvas can't find itself. Under a disabled
        // outer canvas it counts as a root.
        if (const Canvas* outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr; outer && outer->Enabled())
            continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* x, const Canvas* y) {
        return x->sortOrder_ != y->sortOrder_ ? x->sortOrder_ < y->sortOrder_ : x->enableSerial_ < y->enableSerial_;
    });
    return out;
}

void Canvas::Awake() {
    rect_ = Object().GetComponent<RectTransform>();
    if (rect_) rect_->canvas_ = this;
    // The scaler may have woken first and set this already.
    if (!scaler_) scaler_ = Object().GetComponent<CanvasScaler>();
}

void Canvas::OnEnable() {
    // A fresh serial on every enable puts a canvas switched back on above its equals.
    enableSerial_ = g_nextSerial++;
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Canvas::~Canvas() { OnDisable(); }

void Canvas::OnDestroy() {
    OnDisable();
    if (rect_ && rect_->canvas_ == this) rect_->canvas_ = nullptr;
}

}  // namespace hh
