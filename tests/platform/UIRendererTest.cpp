/*
 * Builds canvases and widgets in an empty scene, has UIRenderer turn them into batches of
 * vertices, and checks the draw order, pixel positions, texture coordinates, clip rectangle and
 * colours that come out. The fixture supplies the engine, a fake font and a 1280 by 720 screen, on
 * which one canvas unit is one pixel. The last test does without the fixture: it draws into a
 * small offscreen surface and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRenderer.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

class UIRendererTest : public ::testing::Test {
protected:
    // Each widget gets its own red value, so that the drawn order can be read back.
    UIImage& Image(GameObject& parent, const std::string& name, float red, Vec2 pos = {}, Vec2 size = {100, 100}) {
        UIImage& image = test::MakeImage(scene, parent, name, pos, size);
        image.SetColor({red, 0, 0, 1});
        return image;
    }
    // An image's quad is two triangles of three vertices, so a step of six reads the first vertex
    // of each quad. The result lists the quads from back to front.
    std::vector<float> DrawnReds() {
        UIMesh mesh;
        UIRenderer::BuildMesh(mesh);
        std::vector<float> reds;
        for (const UIDrawBatch& b : mesh.Batches())
            for (size_t i = 0; i < b.vertices.size(); i += 6) reds.push_back(b.vertices[i].color.r);
        return reds;
    }

    // The order matters: the scene comes from the engine, and on the way out ui restores the font
    // source and screen size before the engine is torn down.
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
};

TEST_F(UIRendererTest, DrawsCanvasesBySortOrderThenParentsBeforeChildrenInSiblingOrder) {
    GameObject& top = test::MakeCanvas(scene, "top", 10);
    GameObject& bottom = test::MakeCanvas(scene, "bottom", 0);
    Image(top, "t", 0.9f);
    UIImage& panel = Image(bottom, "panel", 0.1f);
    Image(panel.Object(), "inner", 0.2f);
    UIImage& second = Image(bottom, "second", 0.3f);
    UIImage& hidden = Image(bottom, "hidden", 0.4f);
    hidden.Object().SetActive(false);
    // The canvas starts as a root with sort order 99 and then moves under top. Its image still
    // comes right after top's own 0.9, so it is neither sorted among the roots nor drawn twice.
    GameObject& nested = test::MakeCanvas(scene, "nested", 99);
    nested.SetParent(&top);
    Image(nested, "n", 0.95f);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f, 0.95f}))
        << "a nested canvas draws once, inside its parent";
    nested.SetActive(false);

    second.GetTransform().SetAsFirstSibling();
    panel.SetEnabled(false);  // a switched-off graphic hides itself, not its children
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.3f, 0.2f, 0.9f}));
}

TEST_F(UIRendererTest, FillAmountCutsTheImageFromTheLeft) {
    // This replaces the screen size set by the fixture's own ui. The bar is 200 units wide, hence
    // 400 pixels, and its left end lies 200 pixels left of the centre at 1280.
    test::UIFixture big(2560, 1440);  // two pixels per canvas unit
    GameObject& canvas = test::MakeCanvas(scene);
    UIImage& bar = Image(canvas, "bar", 1.0f, {0, 0}, {200, 20});
    bar.SetType(UIImageType::Filled);
    struct Case {
        float fill, pixelsWide;
    };
    // Fill is held to the range 0 to 1: a quarter gives 0.25 * 400 = 100 pixels, -3 counts as 0
    // and 7 as 1.
    for (const Case& c : {Case{0.25f, 100}, Case{1.0f, 400}, Case{-3.0f, 0}, Case{7.0f, 400}}) {
        bar.SetFillAmount(c.fill);
        UIMesh mesh;
        UIRenderer::BuildMesh(mesh);
        if (c.pixelsWide == 0) {
            EXPECT_EQ(mesh.TriangleCount(), 0);
            // An empty bar yields no triangles, so there may be no batch to index below.
            continue;
        }
        ASSERT_EQ(mesh.TriangleCount(), 2);
        const auto& v = mesh.Batches()[0].vertices;
        EXPECT_NEAR(v[0].position.x, 1280 - 200, 1e-3f) << "the left end stays put";
        EXPECT_NEAR(v[1].position.x - v[0].position.x, c.pixelsWide, 1e-3f);
    }
}

TEST_F(UIRendererTest, NineSlicedPanelsKeepTheirCornersAtTheirSize) {
    GameObject& canvas = test::MakeCanvas(scene);
    UIImage& panel = Image(canvas, "panel", 1.0f, {0, 0}, {400, 100});
    // The atlas is a process-wide static that the fonts share, so the deleter does nothing; a
    // normal one would free it with the panel.
    panel.SetTexture(std::shared_ptr<Texture>(const_cast<Texture*>(test::FakeFont::Atlas()), [](Texture*) {}));
    panel.SetType(UIImageType::Sliced);
    // The order is left, bottom, right, top. The nine quads run left to right from the bottom row
    // up, two triangles each, and the middle column gets 400 - 20 - 40 = 340.
    panel.SetBorder(20, 30, 40, 50);
    UIMesh mesh;
    UIRenderer::BuildMesh(mesh);
    ASSERT_EQ(mesh.TriangleCount(), 18);
    const auto& v = mesh.Batches()[0].vertices;
    auto width = [&](const UIMesh& m, int quad) {
        return m.Batches()[0].vertices[quad * 6 + 1].position.x - m.Batches()[0].vertices[quad * 6].position.x;
    };
    // Vertex 0 is the lower left corner and vertex 2 an upper one. Pixel y grows downwards, so the
    // lower one has the larger y.
    auto height = [&](const UIMesh& m, int quad) {
        return m.Batches()[0].vertices[quad * 6].position.y - m.Batches()[0].vertices[quad * 6 + 2].position.y;
    };
    EXPECT_NEAR(width(mesh, 0), 20, 1e-3f);   // lower left
    EXPECT_NEAR(width(mesh, 1), 340, 1e-3f);  // lower edge, stretched
    EXPECT_NEAR(width(mesh, 2), 40, 1e-3f);   // lower right
    EXPECT_NEAR(height(mesh, 0), 30, 1e-3f);
    EXPECT_NEAR(height(mesh, 8), 50, 1e-3f);  // upper right
    EXPECT_NEAR(v[0].uv.y, 1.0f, 1e-6f) << "the picture's lower edge at the panel's lower edge";

    // Borders taller than the panel share its height in their proportion; the middle row vanishes.
    panel.SetBorder(20, 120, 40, 80);
    UIMesh squeezed;
    UIRenderer::BuildMesh(squeezed);
    // 120 + 80 = 200 is twice the height of 100, so both borders are halved to 60 and 40. With the
    // middle row gone, six quads remain and the upper right one is number 5, not 8.
    ASSERT_EQ(squeezed.TriangleCount(), 12);
    EXPECT_NEAR(height(squeezed, 0), 60, 1e-3f);
    EXPECT_NEAR(height(squeezed, 5), 40, 1e-3f);
}

TEST_F(UIRendererTest, ScrollContentIsClippedToTheViewportAndDimmedButtonsAreTinted) {
    GameObject& canvas = test::MakeCanvas(scene);
    GameObject& view = test::MakeWidget(scene, canvas, "view", {0, 0}, {400, 200});
    view.AddComponent<ScrollRect>();
    Image(view, "content", 0.5f, {0, 0}, {1200, 200});
    UIMesh mesh;
    UIRenderer::BuildMesh(mesh);
    ASSERT_EQ(mesh.Batches().size(), 1u);
    // The 400 by 200 view is centred on the screen: (1280 - 400) / 2 = 440 and (720 - 200) / 2 =
    // 260. The content is 1200 wide, yet the clip stays at the view's size.
    const PixelRect clip = mesh.Batches()[0].clip;
    EXPECT_EQ(clip.x, 440);
    EXPECT_EQ(clip.y, 260);
    EXPECT_EQ(clip.w, 400);
    EXPECT_EQ(clip.h, 200);

    UIImage& image = Image(canvas, "button", 1.0f);
    auto& button = image.Object().AddComponent<UIButton>();
    button.SetTints(Color::White(), Color::White(), {0.5f, 0.5f, 0.5f, 0.5f});
    button.SetInteractable(false);
    // The button is the last sibling, so its red is drawn last: 1.0 times the 0.5 of the third
    // tint, the one for a button that cannot be used.
    EXPECT_EQ(DrawnReds().back(), 0.5f);
    EXPECT_EQ(image.GetColor().r, 1.0f) << "the game's colour is left alone";
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

TEST(UIRendererSurface, DrawsWidgetsOntoTheSurfaceScaledFromTheReferenceResolution) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(320, 180));  // a quarter of the reference: 4 canvas units a pixel
    {
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        GameObject& canvas = test::MakeCanvas(scene);
        // The canvas is 1280 units wide, so the panel's centre is at pixel (640 - 320) / 4 = 80
        // and it covers 30 to 130. The bar covers 190 to 290, and its filled half ends at 240.
        test::MakeImage(scene, canvas, "panel", {-320, 0}, {400, 200}).SetColor(Color::Hex(0xff0000));
        UIImage& bar = test::MakeImage(scene, canvas, "bar", {320, 0}, {400, 200});
        bar.SetColor(Color::Hex(0x00ff00));
        bar.SetType(UIImageType::Filled);
        bar.SetFillAmount(0.5f);

        device.BeginFrame(Color::Black());
        UIRenderer::Draw(device);
        const std::vector<unsigned char> rgba = device.ReadPixels();
        ASSERT_EQ(rgba.size(), 320u * 180u * 4u);
        auto at = [&](int x, int y) {
            const size_t i = (static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4;
            return Color::Hex((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
        };
        EXPECT_EQ(at(80, 90), Color::Hex(0xff0000));   // the panel's centre
        EXPECT_EQ(at(20, 90), Color::Black());         // left of it (it starts at pixel 30)
        EXPECT_EQ(at(210, 90), Color::Hex(0x00ff00));  // the filled half of the bar
        EXPECT_EQ(at(250, 90), Color::Black());        // the empty half
    }
    device.Shutdown();
    // No UIFixture is here to restore the screen size for later tests.
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace hh
