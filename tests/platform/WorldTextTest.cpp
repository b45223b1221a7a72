#include <gtest/gtest.h>

#include "platform/ui/WorldText.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

TEST(WorldText, ItsBoxSitsOnTheObjectAsAlignedAndFollowsTheTransform) {
    struct Case {
        TextAlignH h;
        TextAlignV v;
        Vec2 box, pivot;
        float left, top;  // of the text, relative to the object, before the object's scale of 2
    };
    // "ab" at one world unit: 1.0 wide; at 64 pixels a unit the fake font is 51/64 up and 12/64 down.
    const float up = 51.0f / 64.0f, down = 12.0f / 64.0f;
    const Case cases[] = {
        {TextAlignH::Center, TextAlignV::Middle, {0, 0}, {0.5f, 0.5f}, -0.5f, (up + down) * 0.5f},
        {TextAlignH::Left, TextAlignV::Top, {0, 0}, {0.5f, 0.5f}, 0.0f, 0.0f},
        {TextAlignH::Right, TextAlignV::Bottom, {4, 2}, {0, 0}, 3.0f, up + down},
    };
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& o = scene.CreateObject("label");
    o.GetTransform().SetPosition(Vec2{10, 5});
    o.GetTransform().SetLocalScale(2.0f);
    WorldText& text = o.AddComponent<WorldText>();
    text.SetText("<b>a</b>b");
    text.SetFontSize(1.0f);
    for (const Case& c : cases) {
        text.SetAlignment(c.h, c.v);
        text.SetBox(c.box, c.pivot);
        const WorldRect r = text.WorldBounds();
        EXPECT_NEAR(r.min.x, 10 + 2 * c.left, 1e-3f);
        EXPECT_NEAR(r.max.x, 10 + 2 * (c.left + 1.0f), 1e-3f);
        EXPECT_NEAR(r.max.y, 5 + 2 * c.top, 1e-3f);
        EXPECT_NEAR(r.max.y - r.min.y, 2 * (up + down), 1e-3f);
    }
}

}  // namespace
}  // namespace hh
