/*
 * Turns tagged text into textured quads inside a widget's rect. Most setters only store a checked
 * value and mark the cached layout stale; parsing and layout then happen on demand, when drawing
 * or measuring asks for them. BuildMesh takes the layout for the current scale and adds shadow,
 * outline and fill to the mesh in that order. The font source and the table of inline pictures are
 * static, so one change reaches all the texts, while the parsed characters and the layout belong
 * to each text.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/os/Log.h"
#include "platform/files/Resources.h"
#include "platform/ui/UIMesh.h"

namespace hh {
namespace {
// A source rect whose width is not above zero stands for the whole texture, so a picture can be
// registered without giving its size.
struct InlineSprite {
    TexturePtr texture;
    PixelRect source;
};

std::map<int, InlineSprite>& Sprites() {
    static std::map<int, InlineSprite> sprites;
    return sprites;
}

// Kept inside a function so that it exists before its first use, even when another static object's
// constructor asks for a font.
FontSource& Source() {
    static FontSource source = [](int px, bool bold) { return Font::Default(px, bold); };
    return source;
}
// A static setter has no list of texts to mark stale, so each text stores the number its layout
// was made with and lays out again when the two differ.
long g_fontGeneration = 0;

// The coin picture for `<sprite=0>`, loaded once a drawing surface exists (and again after a new one).
const InlineSprite* CoinSprite() {
    // `tried` keeps a missing picture from being looked up and logged on every draw. It is set
    // only once the device is ready, so earlier calls leave the question open. A released texture
    // resets both, which makes the next call load the picture anew.
    static InlineSprite coin;
    static bool tried = false;
    if (coin.texture && coin.texture->IsReleased()) {
        coin = {};
        tried = false;
    }
    if (!tried && RenderDevice::Instance().IsReady()) {
        tried = true;
        const std::string path = Resources::PathOf("sprites/ui/coin.png");
        if (Resources::Exists("sprites/ui/coin.png")) coin.texture = RenderDevice::Instance().LoadTexture(path);
        else Log::Info("no coin picture at " + path + "; the coin is drawn from shapes");
    }
    return coin.texture ? &coin : nullptr;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A fan of 20 triangles around the centre, each spanning 18 degrees. Points pass through the
// matrix after the circle is built, so the disc scales and turns with the widget.
void Disc(UIMesh& mesh, const UIMatrix& m, Vec2 centre, float radius, Color color) {
    constexpr int kSegments = 20;
    const Vertex c{m.Apply(centre), color, {}};
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
        mesh.AddTriangle(nullptr, c, {m.Apply(centre + Vec2{std::cos(a0), std::sin(a0)} * radius), color, {}},
                         {m.Apply(centre + Vec2{std::cos(a1), std::sin(a1)} * radius), color, {}});
    }
}

// The coin drawn from shapes when its picture is missing: a dark rim, a gold face, a light spot.
void DrawnCoin(UIMesh& mesh, const UIMatrix& m, Vec2 centre, float radius, float alpha) {
    // Painted from back to front, so the order matters. With radius 10 the discs have radii 10,
    // 8.2 and 5.5, and the spot has radius 1.6 at (-2.5, 2.5), up and to the left because y points
    // up here.
    Disc(mesh, m, centre, radius, Color::Hex(0x7a4a00, alpha));
    Disc(mesh, m, centre, radius * 0.82f, Color::Hex(0xf2b705, alpha));
    Disc(mesh, m, centre, radius * 0.55f, Color::Hex(0xffd84a, alpha));
    Disc(mesh, m, centre + Vec2{-radius * 0.25f, radius * 0.25f}, radius * 0.16f, Color::Hex(0xfff4c0, alpha));
}
}  // namespace

void UIText::SetFontSource(FontSource source) {
    Source() = std::move(source);
    ++g_fontGeneration;
}

const FontSource& UIText::GetFontSource() { return Source(); }

// A null texture removes the entry. For index 0 that brings back the standard coin picture, or the
// drawn coin if there is none.
void UIText::SetInlineSprite(int index, TexturePtr texture, PixelRect source) {
    if (texture) Sprites()[index] = {std::move(texture), source};
    else Sprites().erase(index);
}

// A registered picture wins over the standard coin. The size check lets callers divide by the
// texture's width and height. On null, `source` is left as the caller had it.
const Texture* UIText::InlineSpriteTexture(int index, PixelRect& source) {
    auto it = Sprites().find(index);
    const InlineSprite* sprite = it != Sprites().end() ? &it->second : index == 0 ? CoinSprite() : nullptr;
    if (!sprite || !sprite->texture || sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0) return nullptr;
    const Texture* tex = sprite->texture.get();
    source = sprite->source.w > 0 ? sprite->source : PixelRect{0, 0, tex->Width(), tex->Height()};
    return tex;
}

void UIText::SetText(std::string text) {
    // Setting the same string again keeps both the parse and the layout, so a caller may do it
    // every frame at little cost.
    if (text == text_) return;
    text_ = std::move(text);
    parsed_ = false;
    Invalidate();
}

void UIText::SetFontSize(float size) {
    // The finite test has to come first, because clamp would let NaN through, and NaN differs even
    // from itself. So 0 becomes 1, 5000 becomes 1000 and NaN becomes 32.
    size = std::isfinite(size) ? std::clamp(size, 1.0f, 1000.0f) : 32.0f;
    if (size != fontSize_) Invalidate();
    fontSize_ = size;
}

void UIText::SetBold(bool bold) {
    if (bold != bold_) Invalidate();
    bold_ = bold;
}

void UIText::SetAlignment(TextAlignH h, TextAlignV v) {
    alignH_ = h;
    alignV_ = v;
    Invalidate();
}

void UIText::SetWrap(bool wrap) {
    wrap_ = wrap;
    Invalidate();
}

void UIText::SetLineSpacing(float times) {
    lineSpacing_ = std::isfinite(times) && times > 0 ? times : 1.0f;
    Invalidate();
}

void UIText::SetAutoSize(bool on, float minSize) {
    autoSize_ = on;
    minSize_ = std::isfinite(minSize) ? std::max(1.0f, minSize) : 12.0f;
    Invalidate();
}

// Outline and shadow are read only while the mesh is built and move no letters, so neither setter
// drops the layout.
void UIText::SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = std::isfinite(width) ? std::max(0.0f, width) : 0.0f;
}

void UIText::SetShadow(Color color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
}

// Parsing waits for the first reader and is repeated only after SetText, so changes of size or
// alignment reuse the characters.
const std::vector<RichChar>& UIText::Characters() const {
    if (!parsed_) {
        chars_ = RichText::Parse(text_);
        parsed_ = true;
    }
    return chars_;
}

int UIText::CharacterCount() const { return static_cast<int>(Characters().size()); }

const RichTextLayout& UIText::Layout(float ppu) const {
    const RectTransform* rt = Rect();
    const Vec2 size = rt ? rt->Size() : Vec2{};
    // The rect can be resized without this class being told, so its size is compared on each call.
    // Only one layout is kept: asking at scale 1 between draws at scale 2 rebuilds it each time
    // and overwrites what an earlier reference points to.
    if (layoutValid_ && size == layoutSize_ && ppu == layoutPpu_ && layoutFontGeneration_ == g_fontGeneration)
        return layout_;
    RichTextSettings s;
    s.fontSize = fontSize_;
    s.bold = bold_;
    s.alignH = alignH_;
    s.alignV = alignV_;
    s.width = size.x;
    s.height = size.y;
    // Without a rect, or with one of zero width, there is no width to break lines at, so wrapping
    // is turned off.
    s.wrap = wrap_ && size.x > 0.0f;
    s.lineSpacing = lineSpacing_;
    s.pixelsPerUnit = ppu;
    layout_ = autoSize_ ? RichText::LayoutAutoSize(Characters(), s, minSize_, Source())
                        : RichText::Layout(Characters(), s, Source());
    layoutValid_ = true;
    layoutSize_ = size;
    layoutPpu_ = ppu;
    layoutFontGeneration_ = g_fontGeneration;
    return layout_;
}

// Measures at the full font size even when auto-size is on, and leaves the cached layout alone.
// Each call does a whole layout, so callers that need the size often should keep it.
Vec2 UIText::PreferredSize() const {
    RichTextSettings s;
    s.fontSize = fontSize_;
    s.bold = bold_;
    s.wrap = false;
    s.lineSpacing = lineSpacing_;
    const RichTextLayout l = RichText::Layout(Characters(), s, Source());
    return {l.width, l.height};
}

void UIText::BuildMesh(UIMesh& mesh, const RectTransform::Resolved& where, const UIMatrix& m, float ppu) {
    const Color base = DrawColor();
    if (base.a <= 0.0f || text_.empty()) return;
    const RichTextLayout& layout = Layout(ppu);
    // The layout counts y downwards from the rect's top, while the canvas counts it upwards. With
    // a rect at y 100 and height 40, a glyph at y 5 with height 20 runs from 135 down to 115.
    const float left = where.rect.x;
    const float top = where.rect.y + where.rect.height;

    // The setter keeps the limit at zero or above, so the cast cannot wrap. The whole text has
    // already been laid out, so hiding its end moves nothing.
    const size_t visible = static_cast<size_t>(std::min<long>(maxVisible_, static_cast<long>(layout.glyphs.size())));

    // Each letter's picture on the screen, worked out once for the shadow, outline and fill passes.
    struct Piece {
        const Texture* texture;
        Vec2 corners[4];
        Vec2 uvs[4];
    };
    // Static to keep its memory between calls, hence the clear. Skipped glyphs add no piece, so
    // piece numbers drift from glyph numbers and `pieceOf` maps between them, with -1 for none.
    static thread_local std::vector<Piece> pieces;
    pieces.clear();
    std::vector<int> pieceOf(visible, -1);
    for (size_t i = 0; i < visible; ++i) {
        const RichGlyph& g = layout.glyphs[i];
        if (g.sprite >= 0 || g.srcW <= 0 || g.srcH <= 0) continue;
        // The font is asked again at draw time because a cached layout may outlive the glyph's
        // place in the font's texture. Only texture and position are renewed; the size comes from
        // the layout.
        const Glyph* fresh = g.font ? &g.font->GetGlyph(g.code) : nullptr;
        const Texture* tex = fresh ? fresh->texture : g.texture;
        if (!tex || tex->Width() <= 0 || tex->Height() <= 0) continue;
        const int srcX = fresh ? fresh->srcX : g.srcX, srcY = fresh ? fresh->srcY : g.srcY;
        const float x0 = left + g.x, x1 = x0 + g.w;
        const float y1 = top - g.y, y0 = y1 - g.h;
        const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        const float u0 = srcX / tw, u1 = (srcX + g.srcW) / tw;
        const float v0 = srcY / th, v1 = (srcY + g.srcH) / th;
        pieceOf[i] = static_cast<int>(pieces.size());
        pieces.push_back({tex,
                          {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})},
                          {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}});
    }
    auto drawPieces = [&](Vec2 offset, Color color) {
        // The corners are already transformed, so the offset is transformed as a direction;
        // treating it as a point would add the matrix's translation a second time.
        const Vec2 shift = m.ApplyVector(offset);
        for (const Piece& piece : pieces) {
            const Vec2 p[4] = {piece.corners[0] + shift, piece.corners[1] + shift, piece.corners[2] + shift,
                               piece.corners[3] + shift};
            mesh.AddQuad(piece.texture, p, piece.uvs, color);
        }
    };

    // Shadow and outline first, so that they never cover a neighbouring letter.
    if (shadowColor_.a > 0.0f && (shadowOffset_.x != 0.0f || shadowOffset_.y != 0.0f))
        drawPieces(shadowOffset_, shadowColor_.WithAlpha(shadowColor_.a * base.a));
    // The diagonal directions have length 1 too, so width 2 shifts by about (1.41, 1.41), also 2
    // units. Each letter costs eight extra quads.
    if (outlineWidth_ > 0.0f && outlineColor_.a > 0.0f) {
        const Color c = outlineColor_.WithAlpha(outlineColor_.a * base.a);
        for (const Vec2& d : kOutlineDirections) drawPieces(d * outlineWidth_, c);
    }
    for (size_t i = 0; i < visible; ++i) {
        const RichGlyph& g = layout.glyphs[i];
        Color c = base;
        // A colour from a tag replaces the widget's red, green and blue but keeps its alpha and
        // the state tint. Red under a tint of 0.5 with tint alpha 1 and widget alpha 0.8 gives
        // (0.5, 0, 0, 0.8).
        if (g.hasColor)
            c = Multiply(g.color, {StateTint().r, StateTint().g, StateTint().b, GetColor().a * StateTint().a});
        if (g.sprite < 0) {
            if (pieceOf[i] >= 0) {
                const Piece& piece = pieces[static_cast<size_t>(pieceOf[i])];
                mesh.AddQuad(piece.texture, piece.corners, piece.uvs, c);
            }
            continue;
        }
        const float x0 = left + g.x, x1 = x0 + g.w;
        const float y1 = top - g.y, y0 = y1 - g.h;
        PixelRect s;
        if (const Texture* tex = InlineSpriteTexture(g.sprite, s)) {
            const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
            const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
            const Vec2 uv[4] = {{s.x / tw, (s.y + s.h) / th},
                                {(s.x + s.w) / tw, (s.y + s.h) / th},
                                {(s.x + s.w) / tw, s.y / th},
                                {s.x / tw, s.y / th}};
            // White keeps the picture's own colours, so only the text's alpha affects it.
            mesh.AddQuad(tex, p, uv, Color::White().WithAlpha(base.a));
        } else {
            DrawnCoin(mesh, m, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, g.w * 0.5f, base.a);
        }
    }
}

}  // namespace hh
