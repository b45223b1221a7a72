// The garage and its map at the window shapes players have: from 4:3 to 21:9 and portrait, built at that
// shape or resized to it while open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GarageFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/os/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "ui/garage/CheckpointUIObject.h"
#include "ui/garage/MapController.h"

namespace hh::test {
namespace {

struct Shape {
    int width, height;
};
// 1280x720 is also the size the tests resize from, so for that entry the layout has to survive a
// screen-size broadcast that changes nothing.
constexpr Shape kShapes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {720, 1280}};

using Parts = std::vector<std::pair<std::string, UIRect>>;

UIRect ScreenRectOf(const GameObject& object) { return object.GetComponent<RectTransform>()->ScreenRect(); }
const GameObject& Named(const GameObject& parent, const char* name) {
    return parent.GetTransform().Find(name)->Owner();
}

// What the garage shows at once: the top line, the three main buttons and the upgrades with their prices.
Parts MainParts(const Garage& g) {
    const MenuController& m = *g.menu;
    // The title and settings are looked up by name under the play button's parent, so moving or
    // renaming them needs a change here too.
    const GameObject& bar = m.playButton->Object().GetTransform().Parent()->Owner();
    Parts parts = {{"stage", m.stageText->Rect()->ScreenRect()}, {"title", ScreenRectOf(Named(bar, "title"))},
                   {"coins", m.coinText->Rect()->ScreenRect()},  {"settings", ScreenRectOf(Named(bar, "settings"))},
                   {"map", m.mapButton->ScreenRect()},           {"play", m.playButton->ScreenRect()}};
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind) {
        const UIRect button = g.Button(kind).rectTransform->ScreenRect();
        const UIRect price = g.Button(kind).upgradePriceText->Rect()->ScreenRect();
        // A price can reach below its button, so both count as one box down to the lower bottom
        // edge, with the button's x and width. A button at y 600, height 80, and a price at y 670,
        // height 30, give bottom 700 and height 100.
        const float bottom = std::max(button.y + button.height, price.y + price.height);
        parts.push_back({"upgrade " + std::to_string(kind), {button.x, button.y, button.width, bottom - button.y}});
    }
    return parts;
}

bool Inside(const UIRect& r, const Shape& s) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= s.width + 0.5f && r.y + r.height <= s.height + 0.5f;
}
// The comparisons are strict, so parts that only touch do not overlap: if one ends at x 100 where
// the other starts, 100 < 100 is false.
bool Overlap(const UIRect& a, const UIRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// The rect may reach past the screen on each side; only a gap wider than half a pixel fails.
bool Covers(const UIRect& r, const Shape& s) {
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= s.width - 0.5f && r.y + r.height >= s.height - 0.5f;
}

void ExpectReadable(const Garage& g, const Shape& s) {
    const Parts parts = MainParts(g);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].second, s)) << parts[i].first << " is off the screen";
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " overlaps " << parts[j].first;
    }
    const GameObject& room = g.Car().Object().GetTransform().Parent()->Owner();
    EXPECT_TRUE(Covers(ScreenRectOf(Named(room, "workshop")), s)) << "the workshop leaves the screen's edge bare";
    EXPECT_NEAR(ScreenRectOf(Named(room, "ceiling")).y, 0.0f, 0.5f) << "the ceiling is not along the top";
}

void Resize(Garage& g, const Shape& s) {
    // The size has to be set before the broadcast, so that a scene reacting to it can read the new
    // shape. Two frames then pass before the caller measures.
    Screen::SetSize(s.width, s.height);
    for (Scene* scene : g.engine.scenes.AllScenes()) scene->BroadcastScreenSizeChanged();
    g.engine.Frames(2);
}

TEST(GarageLayout, EveryShapeShowsEveryButtonWithoutOverlapOverACoveringWorkshop) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::SetSize(s.width, s.height);
        {
            Garage built(0, Levels{}, 12345);
            ExpectReadable(built, s);
        }
        // The first garage is gone by now, so the second is built at the common size and meets the
        // tested shape only through Resize.
        Screen::SetSize(1280, 720);
        Garage resized(0, Levels{}, 12345);
        Resize(resized, s);
        ExpectReadable(resized, s);
    }
    // The screen size is static and outlives the garage, so it is put back for the tests that run
    // after this one.
    Screen::SetSize(1280, 720);
}

TEST(GarageLayout, TheMapFillsTheScreenFromTopToBottomAndItsWayBackIsOnIt) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::SetSize(1280, 720);
        Garage g(0, Levels{}, 0);
        g.menu->MapIn();
        // The opening has to be over before the resize, so that an open map is what gets the new
        // shape.
        g.engine.Seconds(1.5f);
        Resize(g, s);
        MapController& map = *g.menu->mapController;
        ASSERT_TRUE(map.IsShown());
        const UIRect content = map.scrollRect->Content()->ScreenRect();
        EXPECT_LE(content.y, 0.5f);
        EXPECT_GE(content.y + content.height, s.height - 0.5f);
        // The width has only a lower bound, because the content scrolls sideways and may be wider
        // than the screen.
        EXPECT_GE(content.width, float(s.width) - 0.5f);
        EXPECT_TRUE(Inside(map.mapGarageBtn->Object().GetComponent<RectTransform>()->ScreenRect(), s));
        // Opened again at this shape, the current section is in view.
        g.menu->MapOut();
        g.engine.Seconds(1.5f);
        g.menu->MapIn();
        g.engine.Seconds(1.5f);
        const UIRect here = map.checkpointUIObjects[0]->Object().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(here, s)) << "the first checkpoint is out of view";
    }
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace hh::test
