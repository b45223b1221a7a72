#pragma once
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace hh {

// One glyph as drawn by a font at its pixel size.
struct Glyph {
    const Texture* texture = nullptr;            // the atlas page holding it (null for blanks)
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // pixels in the atlas
    int offsetX = 0;                             // from the pen position to the left edge of the picture
    int offsetY = 0;                             // from the baseline up to the top edge of the picture (positive up)
    int advance = 0;                             // pen movement in pixels
};

// A TrueType font at one pixel size (SDL_ttf), with its glyphs cached in atlas textures. Bundled fonts:
// assets/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf, which cover Latin accents and Cyrillic.
class Font {
public:
    // Cached by path and size. A font that cannot be read logs its name and gives a font that draws nothing.
    static std::shared_ptr<Font> Get(const std::string& path, int pixelSize);
    // The bundled regular or bold face.
    static std::shared_ptr<Font> Default(int pixelSize, bool bold = false);

    virtual ~Font() = default;
    virtual int PixelSize() const = 0;
    virtual int Ascent() const = 0;      // pixels above the baseline
    virtual int Descent() const = 0;     // pixels below the baseline (positive)
    virtual int LineHeight() const = 0;  // baseline to baseline
    virtual const Glyph& GetGlyph(char32_t codepoint) = 0;
    virtual int Kerning(char32_t left, char32_t right) = 0;
};

}  // namespace hh
