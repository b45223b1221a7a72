#pragma once
#include <vector>

#include "platform/ui/UIMatrix.h"
#include "platform/scene/Component.h"
#include "platform/math/Vec2.h"

namespace hh {

class CanvasScaler;
class RectTransform;

// A screen-space overlay: the root of a tree of widgets drawn over the world. Canvases draw by sort order
// (higher on top; equal orders in the order they were switched on); inside one canvas the hierarchy sets
// the order: a parent before its children, children in sibling order, depth first. Put a RectTransform on
// the same object; the canvas sizes it to the screen. A canvas inside another one is an ordinary widget of
// the outer canvas (its sort order and scaler are not used).
class Canvas : public Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Pixels per canvas unit: the scaler's factor on the same object, else 1.
    float ScaleFactor() const;
    // The screen in pixels, and in canvas units.
    Vec2 PixelSize() const;
    Vec2 Size() const;
    // Canvas units (origin lower left, y up) to pixels (origin top left, y down), and back.
    UIMatrix CanvasToScreen() const;
    Vec2 ScreenToCanvas(Vec2 pixel) const { return CanvasToScreen().Inverse().Apply(pixel); }

    RectTransform* Rect() const;

    // The canvases switched on, in draw order (bottom first).
    static std::vector<Canvas*> ActiveCanvases();

    // The size of the surface widgets are laid out on (Screen: the window's drawable area or the
    // off-screen picture).
    static Vec2 ScreenSize();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CanvasScaler;
    int sortOrder_ = 0;
    long enableSerial_ = 0;
    mutable RectTransform* rect_ = nullptr;
    CanvasScaler* scaler_ = nullptr;
};

}  // namespace hh
