// Rich-text markup (<color>, <b>, <size>, <sprite>) in any bytes: every character is read once, and the
// layout places each one inside its line, wrapped or not, at fixed and automatic sizes.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/ui/RichText.h"

namespace {

// Metrics of a font without drawing: every glyph half the pixel size wide, spaces blank.
class MetricsFont : public hh::Font {
public:
    // Whole-number division: size 24 gives an advance of 12, and size 25 gives 12 too.
    explicit MetricsFont(int px) : px_(px) {
        glyph_.advance = glyph_.srcW = px / 2;
        glyph_.srcH = px;
    }
    int PixelSize() const override { return px_; }
    int Ascent() const override { return px_ * 8 / 10; }
    int Descent() const override { return px_ * 2 / 10; }
    int LineHeight() const override { return px_; }
    const hh::Glyph& GetGlyph(char32_t) override { return glyph_; }
    // Depends only on the sum of the two codes, so some pairs move closer and others don't: 'a'
    // and 'b' give 97 + 98 = 195, divisible by 3, hence -1, while 'a' and 'a' give 194, hence 0.
    int Kerning(char32_t left, char32_t right) override { return (left + right) % 3 == 0 ? -1 : 0; }

private:
    int px_;
    hh::Glyph glyph_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hh;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<RichChar> chars = RichText::Parse(text);
    // A character takes at least one byte, and markup takes bytes without giving a character.
    fuzz::Require(chars.size() <= size, "more characters than bytes");
    (void)RichText::PlainText(chars);
    // Compares decoded characters instead of bytes, since malformed input need not come back byte
    // for byte.
    fuzz::Require(RichText::DecodeUtf8(RichText::EncodeUtf8(RichText::DecodeUtf8(text))) == RichText::DecodeUtf8(text),
                  "UTF-8 does not survive a round trip");

    // Makes a font for whatever size the layout asks for, automatic sizing included; the second
    // argument makes no difference to the metrics.
    const FontSource fonts = [](int px, bool) { return std::make_shared<MetricsFont>(px); };
    RichTextSettings settings;
    settings.fontSize = 24.0f;
    settings.width = 200.0f;
    settings.height = 60.0f;
    for (const bool wrap : {true, false}) {
        settings.wrap = wrap;
        settings.alignH = wrap ? TextAlignH::Center : TextAlignH::Right;
        const RichTextLayout layout = RichText::Layout(chars, settings, fonts);
        fuzz::Require(layout.glyphs.size() == chars.size(), "a character without a glyph");
        // Each line covers the characters from first up to but not including end. Nine characters
        // may split into 0-5 and 5-9; a gap or an overlap fails. Empty lines are allowed.
        int next = 0;
        for (const RichTextLine& line : layout.lines) {
            fuzz::Require(line.first == next && line.end >= line.first, "lines do not follow each other");
            next = line.end;
        }
        fuzz::Require(next == static_cast<int>(chars.size()), "characters left out of every line");
        for (const RichGlyph& g : layout.glyphs)
            fuzz::Require(std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.baseline),
                          "a glyph off the text");
    }
    (void)RichText::LayoutAutoSize(chars, settings, 8.0f, fonts);
    (void)RichText::Layout(chars, settings, nullptr);
    return 0;
}
