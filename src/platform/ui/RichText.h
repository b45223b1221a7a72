#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Font.h"

namespace hh {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// One character of a text after its tags have been read. An inline sprite (`<sprite=N>`) is one character.
struct RichChar {
    // How a `<size=...>` tag sizes the character, against the text's own font size.
    enum class SizeKind { Base, Absolute, Percent, Offset };

    char32_t code = 0;  // U+FFFC for a sprite
    int sprite = -1;    // inline sprite index, -1 for a letter
    bool bold = false;
    bool hasColor = false;  // a colour tag is open; else the text's colour
    Color color{};
    SizeKind sizeKind = SizeKind::Base;
    float sizeValue = 0.0f;  // canvas units, percent or offset, by kind

    float SizeFor(float baseSize) const;
};

// A character placed by the layout. Positions are canvas units from the top-left corner of the text's
// rect, y down.
struct RichGlyph {
    int index = 0;  // character index (what the visible-character limit counts)
    int line = 0;
    float penX = 0.0f;  // left end of the character's advance
    float baseline = 0.0f;
    float advance = 0.0f;
    float size = 0.0f;  // font size used, canvas units
    // The picture: a glyph of a font atlas, or an inline sprite box. Atlas pages can be made again (a new
    // drawing surface), so drawing asks the font for the glyph again rather than keeping the texture.
    Font* font = nullptr;
    char32_t code = 0;
    const Texture* texture = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;    // atlas pixels
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // the picture's box (top-left, size)
    int sprite = -1;
    bool hasColor = false;
    Color color{};
};

struct RichTextLine {
    int first = 0, end = 0;  // character indices [first, end)
    float width = 0.0f;      // without trailing spaces
    float top = 0.0f, baseline = 0.0f, height = 0.0f;
};

struct RichTextLayout {
    std::vector<RichGlyph> glyphs;  // one per character, in order
    std::vector<RichTextLine> lines;
    float width = 0.0f;                        // widest line
    float height = 0.0f;                       // from the first line's top to the last line's bottom
    float fontSize = 0.0f;                     // the base size used (after auto-sizing)
    bool fits = true;                          // inside the rect's width and height
    std::vector<std::shared_ptr<Font>> fonts;  // keeps the glyphs' fonts alive
};

// What a layout needs besides the characters.
struct RichTextSettings {
    float fontSize = 32.0f;  // canvas units
    bool bold = false;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    float width = 0.0f, height = 0.0f;  // the rect, canvas units
    bool wrap = true;                   // break lines at spaces (or inside a word longer than the width)
    float lineSpacing = 1.0f;           // times the font's line height
    float pixelsPerUnit = 1.0f;         // the canvas scale: fonts are asked for at size x this many pixels
};

// Gives the font for a pixel size; may return null (then the layout uses rough metrics and draws nothing).
using FontSource = std::function<std::shared_ptr<Font>(int pixelSize, bool bold)>;

// Rich text: the tag reader and the line layout. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red>,
// </color>, <b>, </b>, <size=N>, <size=N%>, <size=+N>, </size>, <sprite=N>. Anything else in angle
// brackets, or a broken tag, stays as text. Text is UTF-8; bad bytes become U+FFFD.
class RichText {
public:
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);

    static std::vector<RichChar> Parse(std::string_view utf8);
    // Characters without the tags (a sprite counts as one).
    static int CharacterCount(std::string_view utf8) { return static_cast<int>(Parse(utf8).size()); }
    // The characters as plain UTF-8, a sprite written as U+FFFC.
    static std::string PlainText(const std::vector<RichChar>& chars);

    static RichTextLayout Layout(const std::vector<RichChar>& chars, const RichTextSettings& settings,
                                 const FontSource& fonts);
    // The largest whole size from minSize up to settings.fontSize at which the text fits (minSize if none).
    static RichTextLayout LayoutAutoSize(const std::vector<RichChar>& chars, const RichTextSettings& settings,
                                         float minSize, const FontSource& fonts);
};

}  // namespace hh
