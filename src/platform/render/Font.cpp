/*
 * Loads fonts through SDL_ttf and caches them by path and size, with a blank font standing in when
 * loading fails. A glyph is rendered on first request, cropped to its painted pixels and given a
 * fixed place on a 512-pixel page. Page textures are made later, once the device is ready, and can
 * be rebuilt from the recorded places, so glyph positions survive the loss of a texture. Glyphs
 * must therefore be fetched through GetGlyph each time, which refreshes their texture pointer.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/os/Log.h"
#include "platform/files/Resources.h"
#include "platform/render/RenderDevice.h"

namespace hh {

namespace {

constexpr int kPageSize = 512;
constexpr int kPadding = 1;  // transparent pixels between glyphs, so that filtering does not bleed

// A font that could not be read: it measures like a font of its size and draws nothing.
class NullFont : public Font {
public:
    explicit NullFont(int size) : size_(size) {}
    int PixelSize() const override { return size_; }
    // Size 20 gives an ascent of 16, a descent of 4, a line height of 24 and an advance of 10, so
    // layout still gets plausible measures.
    int Ascent() const override { return size_ * 4 / 5; }
    int Descent() const override { return size_ / 5; }
    int LineHeight() const override { return size_ * 6 / 5; }
    const Glyph& GetGlyph(char32_t) override {
        blank_.advance = size_ / 2;
        return blank_;
    }
    int Kerning(char32_t, char32_t) override { return 0; }

private:
    int size_;
    Glyph blank_;
};

// Owns the TTF_Font it is given and closes it at the end. Pages and glyph records are only ever
// added, so a place once given to a glyph stays valid.
class TtfFont : public Font {
public:
    TtfFont(TTF_Font* font, int size) : font_(font), size_(size) {}
    ~TtfFont() override { TTF_CloseFont(font_); }

    int PixelSize() const override { return size_; }
    int Ascent() const override { return TTF_FontAscent(font_); }
    // SDL_ttf counts the descent as negative below the baseline; callers get it positive, as from
    // NullFont.
    int Descent() const override { return -TTF_FontDescent(font_); }
    int LineHeight() const override { return TTF_FontLineSkip(font_); }
    int Kerning(char32_t left, char32_t right) override { return TTF_GetFontKerningSizeGlyphs32(font_, left, right); }

    const Glyph& GetGlyph(char32_t codepoint) override {
        auto it = glyphs_.find(codepoint);
        // Glyphs that fail to render are stored as well and not tried again. References into an
        // unordered_map survive its growth, so the returned glyph stays valid while others are
        // added.
        if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, Make(codepoint)).first;
        Record& r = it->second;
        // Set anew on each call, because the page's texture may have been made or replaced since
        // the last one.
        r.glyph.texture = r.page >= 0 ? PageTexture(r.page) : nullptr;
        return r.glyph;
    }

private:
    struct Record {
        Glyph glyph;
        // An index rather than a pointer, since pages_ may move as it grows; -1 means nothing was
        // painted, as for a space.
        int page = -1;
    };
    // The pages keep no copy of their pixels: a page's texture, when it is made (or made again after the
    // drawing surface changed), has its glyphs rendered into it afresh.
    struct Page {
        TexturePtr texture;
        // The top left corner of the next free place, and the tallest glyph so far on the current
        // row.
        int penX = kPadding, penY = kPadding, rowHeight = 0;
    };

    // The page's texture, made when it can be.
    const Texture* PageTexture(int index) {
        Page& page = pages_[index];
        RenderDevice& device = RenderDevice::Instance();
        // A texture without its native part is treated like a missing one. Until the device is
        // ready the caller gets null, and a later call tries again.
        if ((!page.texture || !page.texture->Native()) && device.IsReady()) {
            page.texture = device.CreateClearTexture(kPageSize, kPageSize);
            if (page.texture->Native())
                for (const auto& [codepoint, record] : glyphs_)
                    if (record.page == index) Paint(codepoint, record, *page.texture);
        }
        return page.texture && page.texture->Native() ? page.texture.get() : nullptr;
    }

    // White on see-through, converted to R,G,B,A bytes; null when the glyph cannot be rendered.
    SDL_Surface* Render(char32_t codepoint) {
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
        if (!raw) return nullptr;
        // ABGR8888 names the channels from the highest bits down, which a little-endian machine
        // stores as R, G, B, A; alpha is then byte 3, the one Make tests. The caller must free the
        // result.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        return s;
    }

    // Where the glyph's painted pixels start in its rendering, from its offsets.
    int CropX(const Glyph& g) const { return g.offsetX; }
    // Undoes the offsetY set in Make: with an ascent of 30 and the first painted row at 8, offsetY
    // is 22 and this gives 8 again.
    int CropY(const Glyph& g) const { return TTF_FontAscent(font_) - g.offsetY; }

    // The surface must be locked. Rows are stepped by pitch, as they can be longer than width
    // times 4.
    void Upload(SDL_Surface* s, const Glyph& g, const Texture& texture) {
        const auto* px = static_cast<const unsigned char*>(s->pixels);
        RenderDevice::Instance().UpdateTexture(texture, g.srcX, g.srcY, g.srcW, g.srcH,
                                               px + CropY(g) * s->pitch + CropX(g) * 4, s->pitch);
    }

    void Paint(char32_t codepoint, const Record& r, const Texture& texture) {
        SDL_Surface* s = Render(codepoint);
        if (!s) return;
        SDL_LockSurface(s);
        const Glyph& g = r.glyph;
        // The crop was measured on an earlier rendering, so it is checked against this one before
        // pixels are read.
        if (CropX(g) >= 0 && CropY(g) >= 0 && CropX(g) + g.srcW <= s->w && CropY(g) + g.srcH <= s->h)
            Upload(s, g, texture);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }

    Record Make(char32_t codepoint) {
        Record r;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return r;
        r.glyph.advance = advance;
        SDL_Surface* s = Render(codepoint);
        if (!s) return r;
        // Crop to the painted pixels.
        SDL_LockSurface(s);
        const auto* px = static_cast<const unsigned char*>(s->pixels);
        // Starts inside out, so x1 stays -1 when no pixel is painted; such a glyph keeps its
        // advance and takes no room on a page.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (px[y * s->pitch + x * 4 + 3] > 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= 0) {
            // At most 510 pixels, so that a glyph fits on an empty page; a larger one loses its
            // right or bottom edge.
            const int w = std::min(x1 - x0 + 1, kPageSize - 2 * kPadding);
            const int h = std::min(y1 - y0 + 1, kPageSize - 2 * kPadding);
            const int pageIndex = Place(w, h);
            // Taken only after Place, which may add a page and move the others.
            Page& page = pages_[pageIndex];
            r.page = pageIndex;
            r.glyph.srcX = page.penX;
            r.glyph.srcY = page.penY;
            r.glyph.srcW = w;
            r.glyph.srcH = h;
            r.glyph.offsetX = x0;
            r.glyph.offsetY = TTF_FontAscent(font_) - y0;
            page.penX += w + kPadding;
            page.rowHeight = std::max(page.rowHeight, h);
            // A page without its texture yet gets this glyph when the texture is made.
            if (page.texture && page.texture->Native()) Upload(s, r.glyph, *page.texture);
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return r;
    }

    // A page with room for w x h (shelf packing), a new one when the last is full.
    int Place(int w, int h) {
        w = std::min(w, kPageSize - 2 * kPadding);
        h = std::min(h, kPageSize - 2 * kPadding);
        if (pages_.empty()) pages_.emplace_back();
        Page* page = &pages_.back();
        // The row is full: with penX at 500, a glyph 20 wide would need 521 pixels, so it starts a
        // new row below the tallest glyph of this one.
        if (page->penX + w + kPadding > kPageSize) {
            page->penX = kPadding;
            page->penY += page->rowHeight + kPadding;
            page->rowHeight = 0;
        }
        // A fresh page fits any clamped size (1 + 510 + 1 = 512). Earlier pages are not searched
        // again, so the result is always the last page.
        if (page->penY + h + kPadding > kPageSize) {
            pages_.emplace_back();
            page = &pages_.back();
        }
        return static_cast<int>(pages_.size()) - 1;
    }

    TTF_Font* font_;
    int size_;
    std::vector<Page> pages_;
    std::unordered_map<char32_t, Record> glyphs_;
};

}  // namespace

// The size is clamped before the key is built, so 0 and 1 share an entry. Failures are cached as a
// NullFont too, so each is logged once per path and size and not retried.
std::shared_ptr<Font> Font::Get(const std::string& path, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(path, pixelSize);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Font> font;
    // The font system starts with the first font that is not in the cache.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font system: ") + TTF_GetError());
    } else if (TTF_Font* ttf = TTF_OpenFont(path.c_str(), pixelSize)) {
        TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
        font = std::make_shared<TtfFont>(ttf, pixelSize);
    } else {
        Log::Error("cannot read the font " + path + ": " + TTF_GetError() + "; its text will not show");
    }
    if (!font) font = std::make_shared<NullFont>(pixelSize);
    cache[key] = font;
    return font;
}

// Prefers the game's own file, then the system's copy. With neither, the missing path still goes
// to Get, which logs the failure and returns a blank font.
std::shared_ptr<Font> Font::Default(int pixelSize, bool bold) {
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::string path = Resources::PathOf("fonts/" + name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Said once per missing file: every text size asks again.
        static std::set<std::string> told;
        const std::string system = "/usr/share/fonts/truetype/dejavu/" + name;
        const bool haveSystem = std::filesystem::is_regular_file(system, ec);
        if (told.insert(path).second)
            Log::Warn("the game's font " + path + " is missing; " +
                      (haveSystem ? "using " + system + " instead" : "no stand-in font is installed either"));
        if (haveSystem) path = system;
    }
    return Get(path, pixelSize);
}

}  // namespace hh
