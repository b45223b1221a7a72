/*
 * Turns tagged UTF-8 text into styled characters and sets them in lines inside a rectangle. Parse
 * decodes the bytes and applies the tags; Layout measures the characters, breaks them into lines,
 * places them and shifts them for alignment. LayoutAutoSize repeats Layout to find a size that
 * fits. Within one Layout call a FaceCache shares fonts and metrics between characters, and hands
 * its fonts to the result at the end because the glyphs point at them. Glyph i stands for
 * character i all the way through.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace hh {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kObject = 0xFFFC;
// Bounds the search for a closing '>', so a stray '<' does not scan the rest of a long text.
constexpr size_t kMaxTagLength = 64;

// 0x3000 is the wide ideographic space. A no-break space is not listed, so lines do not break
// there.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Capital digits give -1 here; Parse has already lowered the tag's letters.
int HexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

std::string StripQuotes(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Takes a listed name, #rrggbb or #rrggbbaa, and leaves out untouched on failure. For example
// #ff8000 gives the bytes 255, 128, 0, with alpha staying at 255.
bool ParseColor(const std::string& value, Color& out) {
    static const std::map<std::string, uint32_t> kNamed = {{"white", 0xFFFFFF},  {"black", 0x000000},
                                                           {"red", 0xFF0000},    {"green", 0x00FF00},
                                                           {"blue", 0x0000FF},   {"yellow", 0xFFFF00},
                                                           {"orange", 0xFF8000}, {"purple", 0xA020F0},
                                                           {"grey", 0x808080},   {"gray", 0x808080}};
    if (auto it = kNamed.find(value); it != kNamed.end()) {
        out = Color::Hex(it->second);
        return true;
    }
    if (value.size() != 7 && value.size() != 9) return false;
    if (value[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < value.size(); i += 2, ++k) {
        const int hi = HexValue(static_cast<char32_t>(value[i])), lo = HexValue(static_cast<char32_t>(value[i + 1]));
        if (hi < 0 || lo < 0) return false;
        bytes[k] = hi * 16 + lo;
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

// A number made only of digits and at most one point; no exponent, no sign.
bool ParseNumber(const std::string& s, float& out) {
    if (s.empty() || s.size() > 12) return false;
    int points = 0;
    for (char c : s) {
        if (c == '.') ++points;
        else if (c < '0' || c > '9') return false;
    }
    // A lone point has no digits and is refused, while "5." and ".5" pass.
    if (points > 1 || s == ".") return false;
    out = std::strtof(s.c_str(), nullptr);
    return std::isfinite(out);
}

// The styles open at the current place in the text. Colours and sizes are stacks, so a closing tag
// brings back the enclosing value; bold only needs a depth.
struct ParseState {
    int bold = 0;
    std::vector<Color> colors;
    std::vector<std::pair<RichChar::SizeKind, float>> sizes;

    RichChar Make(char32_t code) const {
        RichChar c;
        c.code = code;
        c.bold = bold > 0;
        if (!colors.empty()) {
            c.hasColor = true;
            c.color = colors.back();
        }
        if (!sizes.empty()) {
            c.sizeKind = sizes.back().first;
            c.sizeValue = sizes.back().second;
        }
        return c;
    }
};

// Applies a tag's effect; false when it is not a tag this reader knows (then it is shown as text).
bool ApplyTag(const std::string& tag, ParseState& st, std::vector<RichChar>& out) {
    // clang-format off
    if (tag == "b") { ++st.bold; return true; }
    // A surplus closing tag is swallowed without effect. Stopping at zero lets the next <b> still
    // turn bold on.
    if (tag == "/b") { st.bold = std::max(0, st.bold - 1); return true; }
    if (tag == "/color") { if (!st.colors.empty()) st.colors.pop_back(); return true; }
    if (tag == "/size") { if (!st.sizes.empty()) st.sizes.pop_back(); return true; }
    // clang-format on
    const size_t eq = tag.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = tag.substr(0, eq);
    const std::string value = StripQuotes(tag.substr(eq + 1));
    if (name == "color") {
        Color c;
        if (!ParseColor(value, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (name == "size") {
        if (value.empty()) return false;
        float v = 0.0f;
        // The percent sign is checked before the plus or minus, so "+50%" fails as a number and
        // the tag is shown as text.
        if (value.back() == '%') {
            if (!ParseNumber(value.substr(0, value.size() - 1), v)) return false;
            st.sizes.push_back({RichChar::SizeKind::Percent, v});
        } else if (value[0] == '+' || value[0] == '-') {
            if (!ParseNumber(value.substr(1), v)) return false;
            st.sizes.push_back({RichChar::SizeKind::Offset, value[0] == '-' ? -v : v});
        } else {
            if (!ParseNumber(value, v)) return false;
            st.sizes.push_back({RichChar::SizeKind::Absolute, v});
        }
        return true;
    }
    if (name == "sprite") {
        // At most four digits, so the index stays within 0 to 9999 and atoi cannot overflow.
        if (value.empty() || value.size() > 4) return false;
        for (char ch : value)
            if (ch < '0' || ch > '9') return false;
        // The sprite takes the open styles like a letter, so a size tag around it scales it too.
        RichChar c = st.Make(kObject);
        c.sprite = std::atoi(value.c_str());
        out.push_back(c);
        return true;
    }
    return false;
}

// Font metrics in canvas units for one size and weight, with the font (null: rough metrics).
struct Face {
    std::shared_ptr<Font> font;
    float scale = 1.0f;  // canvas units per font pixel
    float size = 0.0f;
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
};

class FaceCache {
public:
    // A zero, tiny or negative scale becomes 1, since Get divides by it. The font source is kept
    // by reference and must outlive the cache.
    FaceCache(const FontSource& fonts, float ppu) : fonts_(fonts), ppu_(ppu > 1e-4f ? ppu : 1.0f) {}

    Face& Get(float size, bool bold) {
        // Faces are shared by whole pixel size and weight. At one pixel per unit, 20 and 20.3 both
        // use key 20, and the face keeps the size of whichever came first.
        const int px = std::clamp(static_cast<int>(std::lround(size * ppu_)), 1, 1024);
        // Layout holds pointers to these faces while it asks for more; each has its own heap
        // object, so adding entries does not move it.
        auto& slot = faces_[{px, bold}];
        if (!slot) {
            slot = std::make_unique<Face>();
            slot->size = size;
            slot->scale = 1.0f / ppu_;
            if (fonts_) slot->font = fonts_(px, bold);
            if (slot->font) {
                slot->ascent = slot->font->Ascent() * slot->scale;
                slot->descent = slot->font->Descent() * slot->scale;
                slot->lineHeight = slot->font->LineHeight() * slot->scale;
            } else {
                slot->ascent = px * 0.8f * slot->scale;
                slot->descent = px * 0.2f * slot->scale;
                slot->lineHeight = px * 1.15f * slot->scale;
            }
        }
        return *slot;
    }

    // Glyphs hold raw font pointers, so the layout needs shared ownership of the fonts after this
    // cache is gone.
    void Keep(std::vector<std::shared_ptr<Font>>& out) const {
        for (const auto& [key, face] : faces_)
            if (face->font) out.push_back(face->font);
    }

private:
    const FontSource& fonts_;
    float ppu_;
    std::map<std::pair<int, bool>, std::unique_ptr<Face>> faces_;
};

// The inline sprite's box: about the height of capitals, standing on the baseline and dipping a little.
float SpriteSide(const Face& f) { return f.ascent * 0.95f; }
}  // namespace

// The result is never below 1. With base 20, 150 percent gives 30 and an offset of -4 gives 16.
float RichChar::SizeFor(float base) const {
    switch (sizeKind) {
        case SizeKind::Absolute: return std::max(1.0f, sizeValue);
        case SizeKind::Percent: return std::max(1.0f, base * sizeValue / 100.0f);
        case SizeKind::Offset: return std::max(1.0f, base + sizeValue);
        case SizeKind::Base: break;
    }
    return std::max(1.0f, base);
}

// A malformed sequence yields one replacement character and skips a single byte, so reading picks
// up again at the next valid lead byte and always moves forward.
std::u32string RichText::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c0 = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        // clang-format off
        if (c0 < 0x80) { out.push_back(c0); ++i; continue; }
        // The lead byte gives the length and the top bits; each following byte adds six. E2 82 AC
        // starts with 2, then becomes 0x82, then 0x20AC.
        if ((c0 & 0xE0) == 0xC0) { len = 2; cp = c0 & 0x1F; }
        else if ((c0 & 0xF0) == 0xE0) { len = 3; cp = c0 & 0x0F; }
        else if ((c0 & 0xF8) == 0xF0) { len = 4; cp = c0 & 0x07; }
        else { out.push_back(kReplacement); ++i; continue; }
        if (i + len > s.size()) { out.push_back(kReplacement); ++i; continue; }
        // clang-format on
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char ck = static_cast<unsigned char>(s[i + k]);
            if ((ck & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (ck & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len. It refuses overlong forms:
        // C0 80 decodes to 0, below 0x80. Surrogates are refused as well.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string RichText::EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        // Values UTF-8 cannot carry are replaced first, so the branches below see valid code
        // points.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Tags are consumed and change the state for what follows. Text that looks like a tag but is not
// accepted stays in the output, character by character.
std::vector<RichChar> RichText::Parse(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<RichChar> out;
    out.reserve(text.size());
    ParseState st;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'<') {
            size_t j = i + 1;
            std::string tag;
            bool ascii = true;
            // Another '<' ends the search, so in "a < <b>x" the first one is plain text and the
            // second still opens a tag.
            while (j < text.size() && j - i <= kMaxTagLength && text[j] != U'>' && text[j] != U'<') {
                // Narrowing could turn a foreign letter into a tag letter: U+0162 would become
                // 'b'. The flag keeps such text from being taken as a tag.
                if (text[j] >= 0x80 || text[j] < 0x20) ascii = false;
                char ch = static_cast<char>(text[j]);
                tag.push_back(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch);
                ++j;
            }
            // On failure only the '<' is put out below, and the loop goes on with the character
            // right after it.
            if (ascii && j < text.size() && text[j] == U'>' && ApplyTag(tag, st, out)) {
                i = j;
                continue;
            }
        }
        // Dropped so that a CR LF pair makes a single line break.
        if (c == U'\r') continue;
        out.push_back(st.Make(c));
    }
    return out;
}

std::string RichText::PlainText(const std::vector<RichChar>& chars) {
    std::u32string s;
    s.reserve(chars.size());
    for (const RichChar& c : chars) s.push_back(c.sprite >= 0 ? kObject : c.code);
    return EncodeUtf8(s);
}

// Works in four passes: measure, break into lines, place from the top left, then shift for
// alignment. Glyph x and y are relative to pen and baseline until the last pass. Without a font
// the advances are estimates, so lines still break.
RichTextLayout RichText::Layout(const std::vector<RichChar>& chars, const RichTextSettings& set,
                                const FontSource& fonts) {
    RichTextLayout out;
    out.fontSize = set.fontSize;
    FaceCache faces(fonts, set.pixelsPerUnit);
    const size_t n = chars.size();
    std::vector<Face*> face(n);
    std::vector<float> kern(n, 0.0f);  // pen shift before the character when it follows its neighbour
    out.glyphs.resize(n);

    // Measure each character.
    for (size_t i = 0; i < n; ++i) {
        const RichChar& c = chars[i];
        Face& f = faces.Get(c.SizeFor(set.fontSize), c.bold || set.bold);
        face[i] = &f;
        RichGlyph& g = out.glyphs[i];
        g.index = static_cast<int>(i);
        g.size = f.size;
        g.sprite = c.sprite;
        g.hasColor = c.hasColor;
        g.color = c.color;
        // A line feed keeps its slot with zero advance and no image, so the indices still match
        // the characters.
        if (c.code == U'\n') continue;
        if (c.sprite >= 0) {
            const float side = SpriteSide(f);
            // The advance is 12 percent wider than the box; the last pass centres the box in it,
            // which leaves a small gap on both sides.
            g.advance = side * 1.12f;
            g.w = g.h = side;
            continue;
        }
        if (f.font) {
            const Glyph& gl = f.font->GetGlyph(c.code);
            g.font = f.font.get();
            g.code = c.code;
            g.advance = gl.advance * f.scale;
            g.texture = gl.texture;
            g.srcX = gl.srcX;
            g.srcY = gl.srcY;
            g.srcW = gl.srcW;
            g.srcH = gl.srcH;
            g.w = gl.srcW * f.scale;
            g.h = gl.srcH * f.scale;
            g.x = gl.offsetX * f.scale;   // relative to the pen for now
            g.y = -gl.offsetY * f.scale;  // relative to the baseline, y down
            // Kerning applies between two letters of the same face; next to a sprite, after a line
            // feed or across a size or weight change it stays zero.
            if (i > 0 && face[i - 1] == &f && chars[i - 1].sprite < 0 && chars[i - 1].code != U'\n')
                kern[i] = f.font->Kerning(chars[i - 1].code, c.code) * f.scale;
        } else {
            g.advance = IsSpace(c.code) ? f.size * 0.3f : f.size * 0.55f;
        }
    }

    // Break into lines.
    auto width = [&](size_t i, bool lineStart) { return out.glyphs[i].advance + (lineStart ? 0.0f : kern[i]); };
    // Half-open ranges that join without gaps. A line feed or the space at a break belongs to the
    // line it ends, so each glyph is placed exactly once.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t start = 0;
    float x = 0.0f;
    long lastSpace = -1;
    for (size_t i = 0; i < n; ++i) {
        const char32_t code = chars[i].code;
        if (code == U'\n' && chars[i].sprite < 0) {
            spans.push_back({start, i + 1});
            start = i + 1;
            x = 0.0f;
            lastSpace = -1;
            continue;
        }
        const bool space = chars[i].sprite < 0 && IsSpace(code);
        float w = width(i, i == start);
        // Spaces never start a new line; they may hang over the edge. The i > start test gives
        // each line at least one character even when the width is too small for it.
        if (set.wrap && !space && i > start && x + w > set.width + 1e-3f) {
            // Breaks after the last space. With every character 10 wide and width 45, "aa bb"
            // overflows at the final b: the first line takes indices 0 to 2, and the next starts
            // at 3.
            if (lastSpace >= static_cast<long>(start)) {
                spans.push_back({start, static_cast<size_t>(lastSpace) + 1});
                start = static_cast<size_t>(lastSpace) + 1;
            } else {
                // A word longer than the line is cut just before this character.
                spans.push_back({start, i});
                start = i;
            }
            lastSpace = -1;
            x = 0.0f;
            // What moved down is measured anew, because the character now first on its line loses
            // its kerning.
            for (size_t k = start; k < i; ++k) x += width(k, k == start);
            w = width(i, i == start);
        }
        if (space) lastSpace = static_cast<long>(i);
        x += w;
    }
    // Runs for empty text and after a final line feed too, so there is always at least one line.
    spans.push_back({start, n});

    // Place the lines.
    Face& base = faces.Get(std::max(1.0f, set.fontSize), set.bold);
    float y = 0.0f;
    for (size_t li = 0; li < spans.size(); ++li) {
        const auto [first, end] = spans[li];
        RichTextLine line;
        line.first = static_cast<int>(first);
        line.end = static_cast<int>(end);
        float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
        bool any = false;
        for (size_t i = first; i < end; ++i) {
            if (chars[i].code == U'\n' && chars[i].sprite < 0) continue;
            any = true;
            ascent = std::max(ascent, face[i]->ascent);
            descent = std::max(descent, face[i]->descent);
            lineHeight = std::max(lineHeight, face[i]->lineHeight);
        }
        // An empty line has no faces to measure and takes its height from the base size.
        if (!any) {
            ascent = base.ascent;
            descent = base.descent;
            lineHeight = base.lineHeight;
        }
        lineHeight *= set.lineSpacing;
        if (li == 0) {
            line.top = 0.0f;
            line.baseline = ascent;
        } else {
            // The step uses this line's own metrics and has a lower limit. With ascent 16, descent
            // 4, line height 23 and spacing 0.5, 11.5 is raised to 18, so tight spacing cannot
            // pile lines up.
            line.baseline = out.lines.back().baseline + std::max(lineHeight, ascent + descent * 0.5f);
            line.top = line.baseline - ascent;
        }
        line.height = ascent + descent;
        float pen = 0.0f, visibleEnd = 0.0f;
        for (size_t i = first; i < end; ++i) {
            RichGlyph& g = out.glyphs[i];
            if (i > first) pen += kern[i];
            g.penX = pen;
            g.baseline = line.baseline;
            g.line = static_cast<int>(li);
            pen += g.advance;
            // Trailing blanks move the pen but not the visible end, so they do not push centred or
            // right-aligned text aside. Blanks between words do count.
            const bool blank = (chars[i].sprite < 0 && (IsSpace(chars[i].code) || chars[i].code == U'\n'));
            if (!blank) visibleEnd = pen;
        }
        line.width = visibleEnd;
        out.width = std::max(out.width, line.width);
        y = line.baseline + descent;
        out.lines.push_back(line);
    }
    out.height = y;

    // Alignment inside the rect.
    const float fx = set.alignH == TextAlignH::Left ? 0.0f : set.alignH == TextAlignH::Center ? 0.5f : 1.0f;
    const float fy = set.alignV == TextAlignV::Top ? 0.0f : set.alignV == TextAlignV::Middle ? 0.5f : 1.0f;
    // Negative when the text is taller than the rect: middle alignment then overflows evenly at
    // both ends and bottom alignment at the top.
    const float dy = (set.height - out.height) * fy;
    for (RichTextLine& line : out.lines) {
        const float dx = (set.width - line.width) * fx;
        line.top += dy;
        line.baseline += dy;
        for (int i = line.first; i < line.end; ++i) {
            RichGlyph& g = out.glyphs[static_cast<size_t>(i)];
            g.penX += dx;
            g.baseline += dy;
            if (g.sprite >= 0) {
                g.x = g.penX + (g.advance - g.w) * 0.5f;
                // Nine tenths of the sprite stand above the baseline and one tenth hangs below.
                g.y = g.baseline - g.h * 0.9f;
            } else {
                // Turns pen-relative offsets into final positions. It adds in place, so it must
                // run once per glyph.
                g.x += g.penX;
                g.y += g.baseline;
            }
        }
    }
    // The same small tolerance as in the line breaking, so a line that was let through there is
    // not called too wide here.
    out.fits = out.height <= set.height + 1e-3f && out.width <= set.width + 1e-3f;
    faces.Keep(out.fonts);
    return out;
}

// Tries whole sizes only: 24.7 starts at 24. If the minimum is above the wanted size, the minimum
// is used. Sizes set absolutely by tags do not shrink with it.
RichTextLayout RichText::LayoutAutoSize(const std::vector<RichChar>& chars, const RichTextSettings& settings,
                                        float minSize, const FontSource& fonts) {
    RichTextSettings s = settings;
    int lo = std::max(1, static_cast<int>(std::floor(minSize)));
    int hi = std::max(lo, static_cast<int>(std::floor(settings.fontSize)));
    s.fontSize = static_cast<float>(hi);
    RichTextLayout best = Layout(chars, s, fonts);
    if (best.fits) return best;
    // Largest fitting size by halving; fitting only gets easier as the size shrinks.
    s.fontSize = static_cast<float>(lo);
    RichTextLayout low = Layout(chars, s, fonts);
    // Even the minimum overflows; the caller gets that layout with fits false.
    if (!low.fits) return low;
    best = low;
    // Here lo fits and hi does not. Going from 10 and 20 with 13 the largest that fits, the tries
    // are 15, 12, 13 and 14, and the layout for 13 is kept.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        s.fontSize = static_cast<float>(mid);
        RichTextLayout l = Layout(chars, s, fonts);
        if (l.fits) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid;
        }
    }
    return best;
}

}  // namespace hh
