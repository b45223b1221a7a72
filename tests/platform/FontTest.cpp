/*
 * Checks fonts from measuring a glyph to seeing it on an offscreen surface, and what is left when
 * a font file is missing. Glyph metrics are asked for with or without a drawing surface, while
 * pixels are checked by drawing a glyph's part of its page and reading the frame back. The render
 * device, the screen size, the log and the assets folder are shared by the whole process, so tests
 * that change them depend on the order of their steps.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/RenderDevice.h"
#include "platform/os/Screen.h"
#include "platform/os/Log.h"
#include "platform/files/Resources.h"
#include "support/LogCapture.h"

#include <stdlib.h>

#include <filesystem>

namespace hh {
namespace {

TEST(Font, BundledFaceHasLatinAccentsAndCyrillic) {
    auto font = Font::Default(32);
    // Asking again for the same size yields the very same font, not an equal copy.
    EXPECT_EQ(font, Font::Default(32));
    EXPECT_GT(font->Ascent(), 20);
    EXPECT_GT(font->LineHeight(), font->Ascent());
    for (char32_t c : {U'A', U'é', U'Ж', U'я', U'ß'}) {
        const Glyph& g = font->GetGlyph(c);
        EXPECT_GT(g.advance, 8) << static_cast<int>(c);
        EXPECT_GT(g.srcW, 2) << static_cast<int>(c);
        EXPECT_GT(g.srcH, 2) << static_cast<int>(c);
        EXPECT_LE(g.offsetY, font->Ascent() + 2) << static_cast<int>(c);
    }
    EXPECT_GT(font->GetGlyph(U' ').advance, 0);
    EXPECT_EQ(font->GetGlyph(U' ').srcW, 0);  // nothing to draw
    // Bold is wider.
    EXPECT_GT(Font::Default(32, true)->GetGlyph(U'W').advance, font->GetGlyph(U'W').advance);
}

// Draws the glyph's part of its page over black and tells whether any of it shows white.
bool DrawsWhite(RenderDevice& device, const Glyph& g) {
    if (!g.texture) return false;
    // Texture coordinates run from 0 to 1, so the glyph's pixel rectangle is divided by the page
    // size: a glyph at pixel 64 of a page 256 wide starts at u 0.25.
    const float w = static_cast<float>(g.texture->Width()), h = static_cast<float>(g.texture->Height());
    const Vec2 uv0{g.srcX / w, g.srcY / h}, uv1{(g.srcX + g.srcW) / w, (g.srcY + g.srcH) / h};
    const auto x = static_cast<float>(g.srcW), y = static_cast<float>(g.srcH);
    const Color white = Color::White();
    device.BeginFrame(Color::Hex(0x000000));
    // Two triangles make a rectangle as large as the glyph in pixels, with its corner at the
    // origin, so the page is drawn unscaled.
    device.DrawTriangles(g.texture, {{{0, 0}, white, uv0},
                                     {{x, 0}, white, {uv1.x, uv0.y}},
                                     {{x, y}, white, uv1},
                                     {{0, 0}, white, uv0},
                                     {{x, y}, white, uv1},
                                     {{0, y}, white, {uv0.x, uv1.y}}});
    const std::vector<unsigned char> pixels = device.ReadPixels();
    device.EndFrame();
    // Four bytes a pixel, the fourth not looked at; a threshold of 200 rather than 255 lets
    // slightly blended pixels count as white.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] > 200) return true;
    return false;
}

// Glyph pages keep no copy of their pixels: a page made after its glyphs were measured, or made again for a
// new drawing surface, has them rendered into it afresh.
TEST(Font, GlyphsMeasuredBeforeTheDrawingSurfaceOrAcrossANewOneAreDrawn) {
    RenderDevice& device = RenderDevice::Instance();
    // The surface has to go before the font is asked for, or the glyph could get a texture at
    // once.
    device.Shutdown();
    auto font = Font::Default(47);
    EXPECT_EQ(font->GetGlyph(U'W').texture, nullptr);  // nothing to draw into yet, but measured
    EXPECT_GT(font->GetGlyph(U'W').srcW, 10);
    // The first round draws a glyph measured with no surface; the second draws both glyphs again
    // after the surface they were on is gone, through the same font object.
    for (int surface = 0; surface < 2; ++surface) {
        SCOPED_TRACE(surface);
        ASSERT_TRUE(device.CreateOffscreen(64, 64));
        EXPECT_TRUE(DrawsWhite(device, font->GetGlyph(U'W')));
        EXPECT_TRUE(DrawsWhite(device, font->GetGlyph(U'Ж')));  // made on this surface
        device.Shutdown();
    }
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST(Font, AMissingFileGivesAFontThatMeasuresButDrawsNothing) {
    Log::SetQuiet(true);
    auto font = Font::Get("/nowhere/none.ttf", 20);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->PixelSize(), 20);
    EXPECT_GT(font->LineHeight(), 0);
    const Glyph& g = font->GetGlyph(U'Ж');
    EXPECT_EQ(g.texture, nullptr);
    EXPECT_GT(g.advance, 0);
}

TEST(Font, AMissingBundledFontIsSaidAndTheSystemsFaceStandsIn) {
    char pattern[] = "/tmp/hh-nofonts-XXXXXX";
    const std::string assets = mkdtemp(pattern);
    Resources::SetAssetsDir(assets);
    test::LogCapture log;
    auto font = Font::Default(20);
    // A second size looks for the same missing file, yet the log must hold a single line.
    Font::Default(24);
    Resources::SetAssetsDir("");
    std::filesystem::remove_all(assets);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(assets + "/fonts/DejaVuSans.ttf is missing"), std::string::npos) << lines[0];
    EXPECT_GT(font->GetGlyph(U'A').advance, 0);
}

}  // namespace
}  // namespace hh
