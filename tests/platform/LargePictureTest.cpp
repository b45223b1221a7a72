/*
 * Checks how much of a big picture is turned into a texture when a screen shows only its middle.
 * One test calls the static size calculation directly with plain numbers. The other builds a
 * canvas with a covering picture under it, changes the screen size and broadcasts the change, then
 * looks at the part, the texture and the pieces that result.
 */
#include <gtest/gtest.h>

#include "platform/os/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CoverScaler.h"
#include "platform/ui/LargePicture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// The garage's workshop, 1900 x 2320, on the screens it is drawn for.
TEST(LargePicture, MakesOnlyThePartAScreenShowsWithAMarginOnAGrid) {
    // The first case across: the middle 1280 of 1900 runs from 310 to 1590, the margin makes it
    // 278 to 1622, and the grid widens that to 256 to 1664, so w is 1408. At the picture's edge
    // the part is cut instead, as with the phone's height of 2320, which is no multiple of 64.
    const Vec2 picture{1900, 2320};
    struct Case {
        const char* name;
        Vec2 parent;
        PixelRect part;
    } cases[] = {
        {"the reference screen: the middle, 32 pixels more out to 64", {1280, 720}, {256, 768, 1408, 832}},
        {"a tall phone: nearly all of its height", {1280, 2276}, {256, 0, 1408, 2320}},
        {"wider than the picture: scaled up, all its width", {3000, 720}, {0, 896, 1900, 576}},
        {"a square screen larger than the picture: scaled to its width", {4000, 4000}, {0, 128, 1900, 2048}},
    };
    for (const Case& c : cases) {
        const PixelRect got = LargePicture::PartShown(picture, c.parent);
        EXPECT_EQ(got.x, c.part.x) << c.name;
        EXPECT_EQ(got.y, c.part.y) << c.name;
        EXPECT_EQ(got.w, c.part.w) << c.name;
        EXPECT_EQ(got.h, c.part.h) << c.name;
    }
}

// The holders of pieces that stay past this frame.
int LiveHolders(const GameObject& picture) {
    // A replaced holder can still be among the children while it waits to be destroyed, so the
    // bare number of children would be too high.
    int live = 0;
    for (Transform* holder : picture.GetTransform().Children()) live += !holder->Owner().IsMarkedForDestroy();
    return live;
}

TEST(LargePicture, ATextureOfThePartShownGrowsWhenTheScreenShowsMore) {
    test::EngineHarness engine;
    Screen::SetSize(1280, 720);
    Scene& scene = engine.EmptyScene();
    GameObject& root = scene.CreateObject("canvas", nullptr, false);  // woken once built, as the garage's are
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1280, 720});
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    GameObject& wall = scene.CreateObject("wall", &root);
    auto& rect = wall.AddComponent<RectTransform>();
    rect.SetSize(Sprite::FileSize("garage/workshop.png"));
    wall.AddComponent<CoverScaler>();
    auto& large = wall.AddComponent<LargePicture>();
    large.Show(scene, "garage/workshop.png");
    root.SetActive(true);
    engine.Frames(1);
    const PixelRect wide = large.Part();
    // The area of the reference screen's part in the test above, so the canvas, scaler and
    // component together arrive at the same part.
    EXPECT_EQ(wide.w * wide.h, 1408 * 832);
    const UIImage* first = wall.GetTransform().Children().at(0)->Children().at(0)->Owner().GetComponent<UIImage>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTexture()->Width(), 1408) << "the pieces share a texture of the part alone";

    // Expand keeps 1280 units across, so the canvas becomes about 1280 x 2276, the tall phone of
    // the test above.
    Screen::SetSize(720, 1280);  // the phone turned: much more of the height shows
    scene.BroadcastScreenSizeChanged();
    const PixelRect tall = large.Part();
    EXPECT_TRUE(tall.Contains(wide));
    EXPECT_TRUE(tall.Contains(LargePicture::PartShown(rect.Size(), root.GetComponent<RectTransform>()->Size())));
    EXPECT_EQ(LiveHolders(wall), 1) << "the pieces of the smaller part go";

    Screen::SetSize(1280, 720);  // back: what was made stays
    scene.BroadcastScreenSizeChanged();
    EXPECT_EQ(large.Part().h, tall.h);
    // The screen size is static and outlives this test, so it is put back for the next one.
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace hh
