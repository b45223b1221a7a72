/*
 * Checks glyph metrics of the bundled face and how a font behaves when its file or the whole
 * assets folder is absent. Each test gets a font from Font::Default or Font::Get and reads its
 * measures and glyphs. The last two also change process-wide settings, the log's quiet flag and
 * the assets folder.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/os/Log.h"
#include "platform/files/Resources.h"
#include "support/LogCapture.h"

#include <stdlib.h>

#include <filesystem>

namespace hh {
namespace {

TEST(Font, BundledFaceHasLatinAccentsAndCyrillic) {
    auto font = Font::Default(32);
    // Asking again for the same size must give an equal handle, so callers share one font.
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
    // A second size is asked for and still one log line is expected: the notice comes once, not
    // once per font.
    Font::Default(24);
    // The setting moves off the temporary folder before that folder is deleted and before the
    // ASSERT, which can leave the test early.
    Resources::SetAssetsDir("");
    std::filesystem::remove_all(assets);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(assets + "/fonts/DejaVuSans.ttf is missing"), std::string::npos) << lines[0];
    EXPECT_GT(font->GetGlyph(U'A').advance, 0);
}

}  // namespace
}  // namespace hh
