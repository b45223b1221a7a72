/*
 * Lays out tagged text with the fake font and counts the triangles UIRenderer makes from it, two
 * for each plain letter. This shows which characters are drawn, and the vertex colours show how
 * tags and the text's alpha combine.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIRenderer.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

TEST(UIText, TheVisibleCharacterLimitHidesLettersWithoutMovingThem) {
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& canvas = test::MakeCanvas(scene);
    UIText& text = test::MakeWidget(scene, canvas, "intro", {0, 0}, {400, 100}).AddComponent<UIText>();
    text.SetText("<color=#FFCC00>ab</color>c <b>de</b>");
    // Tags do not count but the space does: a, b, c, space, d, e.
    EXPECT_EQ(text.CharacterCount(), 6);
    auto triangles = [] {
        UIMesh mesh;
        UIRenderer::BuildMesh(mesh);
        return mesh.TriangleCount();
    };
    struct Case {
        int limit, letters;
    };
    // Glyph 4 is the d. Its position is taken before any limit is set, so a layout that depended
    // on the limit would show up.
    const float dPen = text.Layout().glyphs[4].penX;
    // The limit counts the space, which draws nothing: 4 characters show 3 letters.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{4, 3}, Case{6, 5}, Case{UIText::kAllCharacters, 5}}) {
        text.SetMaxVisibleCharacters(c.limit);
        EXPECT_EQ(triangles(), 2 * c.letters) << "limit " << c.limit;
        EXPECT_FLOAT_EQ(text.Layout().glyphs[4].penX, dPen);
    }
    text.SetOutline(Color::Black(), 2.0f);
    EXPECT_EQ(triangles(), 2 * 5 * 9) << "eight outline copies under each letter";
}

TEST(UIText, TheCoinTagDrawsACoinAndTagColoursFollowTheTextsAlpha) {
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& canvas = test::MakeCanvas(scene);
    UIText& text = test::MakeWidget(scene, canvas, "coins", {0, 0}, {400, 100}).AddComponent<UIText>();
    text.SetText("<color=#FF000080>1</color> <sprite=0>");
    text.SetAlpha(0.5f);
    UIMesh mesh;
    UIRenderer::BuildMesh(mesh);
    ASSERT_FALSE(mesh.Batches().empty());
    const Vertex& digit = mesh.Batches()[0].vertices[0];
    EXPECT_EQ(digit.color.r, 1.0f);
    // The tag's alpha 0x80 is about 0.502, and times the text's 0.5 that is about 0.251.
    EXPECT_NEAR(digit.color.a, 0.25f, 1e-3f);
    EXPECT_GT(mesh.TriangleCount(), 2) << "without a coin picture the coin is drawn from shapes";
}

}  // namespace
}  // namespace hh
