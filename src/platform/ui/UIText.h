#pragma once
#include <climits>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIGraphic.h"

namespace hh {

// A rich text in the widget's rect (see RichText for the tags), in DejaVu Sans or its bold face. It wraps
// at the rect's width unless told not to, can shrink itself down to a minimum size to fit, and can draw an
// outline or a drop shadow so that it reads on any background. The visible-character limit hides the
// characters from that index on (typing effects) without moving the others. `<sprite=0>` is the coin icon.
class UIText : public UIGraphic {
public:
    static constexpr int kAllCharacters = INT_MAX;
    // The eight directions an outline is drawn in, each a copy of the letters shifted by the outline's width.
    static constexpr Vec2 kOutlineDirections[8] = {{1, 0},
                                                   {-1, 0},
                                                   {0, 1},
                                                   {0, -1},
                                                   {0.7071f, 0.7071f},
                                                   {-0.7071f, 0.7071f},
                                                   {0.7071f, -0.7071f},
                                                   {-0.7071f, -0.7071f}};

    UIText() : UIGraphic(false) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    TextAlignH AlignH() const { return alignH_; }
    TextAlignV AlignV() const { return alignV_; }
    void SetAlignment(TextAlignH h, TextAlignV v);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float times);
    // Shrinks from the font size down to minSize (canvas units) until the text fits its rect.
    void SetAutoSize(bool on, float minSize = 12.0f);
    bool AutoSize() const { return autoSize_; }

    // Outline of the given width (canvas units; 0 for none) and a drop shadow (offset 0,0 for none;
    // y down is negative).
    void SetOutline(Color color, float width);
    void SetShadow(Color color, Vec2 offset);

    // Characters from this index on are hidden; kAllCharacters shows everything.
    int MaxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int count) { maxVisible_ = count < 0 ? 0 : count; }
    // Characters of the text without its tags; an inline sprite counts as one.
    int CharacterCount() const;
    const std::vector<RichChar>& Characters() const;

    // The layout for the widget's current rect at a canvas scale (1 unless drawing).
    const RichTextLayout& Layout(float pixelsPerUnit = 1.0f) const;
    // Size the text would take without wrapping (canvas units).
    Vec2 PreferredSize() const;

    // Where fonts come from (tests give a fake one); the default uses the bundled DejaVu faces.
    static void SetFontSource(FontSource source);
    static const FontSource& GetFontSource();
    // The picture for `<sprite=index>`; index 0 falls back to a drawn gold coin when it has none.
    static void SetInlineSprite(int index, TexturePtr texture, PixelRect source = {});
    // The picture for `<sprite=index>` and its source rect, or null when it is to be drawn from shapes.
    static const Texture* InlineSpriteTexture(int index, PixelRect& source);

    void BuildMesh(UIMesh& mesh, const RectTransform::Resolved& where, const UIMatrix& toScreen,
                   float pixelsPerUnit) override;

private:
    void Invalidate() { layoutValid_ = false; }

    std::string text_;
    float fontSize_ = 32.0f;
    bool bold_ = false;
    TextAlignH alignH_ = TextAlignH::Left;
    TextAlignV alignV_ = TextAlignV::Top;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool autoSize_ = false;
    float minSize_ = 12.0f;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.6f};
    Vec2 shadowOffset_{};
    int maxVisible_ = kAllCharacters;

    mutable bool parsed_ = false;
    mutable std::vector<RichChar> chars_;
    mutable bool layoutValid_ = false;
    mutable RichTextLayout layout_;
    mutable Vec2 layoutSize_{};
    mutable float layoutPpu_ = 0.0f;
    mutable long layoutFontGeneration_ = -1;
};

}  // namespace hh
