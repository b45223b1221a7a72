#pragma once
#include "platform/ui/UIMatrix.h"
#include "platform/scene/Component.h"
#include "platform/math/Vec2.h"

namespace hh {

class Canvas;

// An axis-aligned rectangle, y up: x, y is the lower-left corner.
struct UIRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const UIRect&) const = default;
};

// Where a widget sits inside its parent's rectangle. Anchors are fractions of the parent rect (0,0 lower
// left, 1,1 upper right); the pivot is a fraction of the widget's own rect; the anchored position is the
// pivot's offset from the anchor reference point, and the size delta is what the widget adds to the size
// its anchors span. Units are canvas units (pixels of the reference resolution), y up. Rotation and scale
// come from the object's Transform (local rotation in degrees, local scale), so tweens of either apply.
// The widget's position lives here, not in Transform's local position.
class RectTransform : public Component {
public:
    // A widget's rect and its map to canvas units, worked out from the parent's.
    struct Resolved {
        UIRect rect;        // in the widget's own space, the pivot at the origin
        UIMatrix toCanvas;  // own space to canvas units (origin lower left of the canvas)
    };

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vec2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    // Fills the parent, with insets (canvas units) left, bottom, right, top.
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size (canvas units) whatever the anchors span.
    void SetSize(Vec2 size);

    // The widget's rect with the pivot at the origin, like the canvas units it is laid out in.
    UIRect Rect() const { return Resolve().rect; }
    Vec2 Size() const { return Rect().Size(); }
    // The bounding box in canvas units of the root canvas (origin lower left).
    UIRect CanvasRect() const;
    // The bounding box in screen pixels (origin top left, y down: x, y is the top-left corner).
    UIRect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 pixel) const;
    Vec2 ScreenToLocal(Vec2 pixel) const;

    // Children of a clipping widget are drawn and hit only inside its rect (scroll view viewports).
    bool ClipsChildren() const { return clipsChildren_; }
    void SetClipsChildren(bool clips) { clipsChildren_ = clips; }

    // An extra scale for visual feedback (a pressed button shrinks a little); applies to the children too.
    float FeedbackScale() const { return feedbackScale_; }
    void SetFeedbackScale(float s) { feedbackScale_ = s; }

    RectTransform* ParentRect() const;
    // The root canvas above (or on) this widget, null if there is none.
    Canvas* RootCanvas() const;
    // The canvas on this very object, if any.
    Canvas* OwnCanvas() const { return canvas_; }

    Resolved Resolve() const;
    // One step down the tree: this widget's Resolved from its parent's (null for a root).
    Resolved ResolveFrom(const Resolved* parent) const;

    void Awake() override;

private:
    friend class Canvas;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
    float feedbackScale_ = 1.0f;
    bool clipsChildren_ = false;
    Canvas* canvas_ = nullptr;  // set by the canvas on the same object
};

}  // namespace hh
