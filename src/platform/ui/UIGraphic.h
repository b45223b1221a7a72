#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace hh {

class UIMesh;

// Something a widget draws inside its rect: an image or a text. The colour (straight alpha) is what the
// game sets and tweens; a button multiplies its state tint on top when drawing, without touching it.
class UIGraphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // Only raycast targets take pointer hits (and block what is under them).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    // The colour the graphic is drawn with: its colour times the state tint.
    Color DrawColor() const {
        return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
    }

    RectTransform* Rect() const;

    // Appends the graphic's triangles. `toScreen` maps the widget's own space to pixels; `pixelsPerUnit`
    // is the canvas scale (for text sharpness and outlines).
    virtual void BuildMesh(UIMesh& mesh, const RectTransform::Resolved& where, const UIMatrix& toScreen,
                           float pixelsPerUnit) = 0;
    // Whether a point in the widget's own space hits it.
    virtual bool HitTest(Vec2 local, const UIRect& rect) const { return rect.Contains(local); }

    void Awake() override;

protected:
    explicit UIGraphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace hh
