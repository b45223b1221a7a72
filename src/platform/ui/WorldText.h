#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RichText.h"

namespace hh {

// Rich text drawn in the world (labels on the stage map), with the same tags as the interface's texts.
// The object's position is the pivot of the text's box; a box of zero width does not wrap and aligns the
// lines about the pivot, a box of zero height aligns them about it vertically. Sizes are world units; the
// font is asked for at the camera's pixels per unit, so it stays sharp at any zoom.
class WorldText : public Renderer {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float worldUnits);
    void SetBold(bool bold);
    void SetAlignment(TextAlignH h, TextAlignV v);
    // The box (world units) and where the object sits in it (0..1 from the left and from the bottom).
    void SetBox(Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetOutline(Color color, float worldUnits);

    WorldRect WorldBounds() const override;
    void Draw(DrawContext& context) override;

    // The layout at a zoom (pixels per world unit), in world units from the box's top-left corner, y down.
    const RichTextLayout& Layout(float pixelsPerUnit) const;

private:
    Vec2 TopLeft() const;

    std::string text_;
    float fontSize_ = 0.5f;
    bool bold_ = false;
    TextAlignH alignH_ = TextAlignH::Center;
    TextAlignV alignV_ = TextAlignV::Middle;
    Vec2 box_{};
    Vec2 pivot_{0.5f, 0.5f};
    Color color_ = Color::White();
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;

    mutable RichTextLayout layout_;
    mutable float layoutPpu_ = -1.0f;
    mutable long layoutGeneration_ = -1;
    long generation_ = 0;  // bumped by every change that moves letters
};

}  // namespace hh
