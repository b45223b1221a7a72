#pragma once
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Sprite.h"

namespace hh {

class UIMesh;

// The frame drawn around the focused button: a nine-sliced picture a little larger than the button that
// breathes in and out, so that the eye finds it. Drawn right after the button and its children, so that
// anything above the button (a fader) covers it too.
class FocusHighlight {
public:
    // `border` is the frame's nine-slice border in texture pixels, the same on every side; `unitsPerPixel`
    // how many canvas units one of those pixels takes.
    void SetSprite(SpritePtr sprite, float border, float unitsPerPixel = 1.0f);
    bool HasSprite() const { return sprite_ != nullptr; }

    float margin = 16.0f;       // canvas units from the button's edge out to the frame's outer edge
    float pulse = 4.0f;         // canvas units the margin grows and shrinks by
    float pulseSeconds = 1.1f;  // one breath
    Color tint = Color::White();

    // Appends the frame around `rect` (the button's rect in its own space) at `seconds` of real time.
    void Build(UIMesh& mesh, const UIRect& rect, const UIMatrix& toScreen, float seconds) const;

private:
    SpritePtr sprite_;
    float border_ = 0.0f;
    float unitsPerPixel_ = 1.0f;
};

}  // namespace hh
