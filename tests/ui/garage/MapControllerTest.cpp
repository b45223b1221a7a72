/*
 * Runs the stage map inside a whole garage built over a chosen save and checks what the player
 * sees: marker, label, coloured points, route line, locks and scroll position. The save and the
 * flags of the last run live in statics, so MapGarage sets them anew for each case, and the map
 * reads them when it opens. After a finished section it opens by itself and animates one step;
 * otherwise MapIn opens it after a fade. Time moves only when a test steps the engine, so a
 * check's place between the waits decides which moment it sees. Which kind of opening took place
 * is read from the log.
 */
#include "ui/garage/MapController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "support/LogCapture.h"
#include "ui/garage/CheckpointUIObject.h"
#include "ui/garage/LineAnimator.h"

namespace hh::test {
namespace {

// No entry is the ending of another, so a log line can match at most one of them.
constexpr const char* kCases[] = {"LEVEL UP", "GAME FINISHED FIRST TIME", "AFTER GAME FINISHED", "AFTER MAP OPEN"};

// The last map case the log names.
std::string LastCase(const LogCapture& log) {
    // Later matches overwrite earlier ones, and the result stays empty when no line matches. The
    // length test has to come first: for a line shorter than the name the unsigned subtraction
    // would wrap and compare would throw. "Map: LEVEL UP" has 13 characters and the name 8, so the
    // comparison starts at 5.
    std::string last;
    for (const std::string& line : log.Lines())
        for (const char* name : kCases)
            if (line.size() >= std::string(name).size() &&
                line.compare(line.size() - std::string(name).size(), std::string::npos, name) == 0)
                last = name;
    return last;
}

// A garage over a save at the given place, with the flags the last run left.
struct MapGarage : Garage {
    // Stages count from 1 and cars from 0: stage 4 is driven with car 3, and cars 0 to 3 are
    // unlocked. All the flags are assigned even when false, which clears what an earlier case left
    // in the statics.
    MapGarage(int stage, int section, bool levelUp, bool firstFinish, bool finished)
        : Garage(stage - 1, Levels{}, 0, false, [=] {
              // The label expected at point 20, the end of the route, where no stage and section
              // number is shown.
              TextManager::endText = "FINISH";
              GameData::SetActualLevelId(stage);
              GameData::SetActualSectionId(section);
              for (int car = 0; car < stage; ++car) GameData::UnlockCar(car);
              GameData::SetIfGameIsFinished(finished);
              GameController::isLevelUp = levelUp;
              GameController::firstTimeFinish = firstFinish;
          }) {}
    MapController& Map() const { return *menu->mapController; }
    Vec2 Marker() const { return Map().actualCheckpointMarker->AnchoredPosition(); }
    std::string Label() const { return Map().mapActualPositionText->Text(); }
    bool Coloured(int point) const {
        const CheckpointUIObject& c = *Map().checkpointUIObjects[size_t(point)];
        // Only red, green and blue are summed, so a difference in alpha does not count.
        const Color now = c.checkpointImage->GetColor(), reached = c.checkpointColor;
        return std::fabs(now.r - reached.r) + std::fabs(now.g - reached.g) + std::fabs(now.b - reached.b) < 1e-3f;
    }
    // Whether some drawn line passes through the route point.
    bool LineThrough(int point) const {
        // Only the points a line is made of are measured, not the stretches between them, so a
        // route point counts when the line has a point within half a unit of it.
        const Vec2 at = Map().PointPosition(point);
        for (const RouteLine* line : Map().lineAnimator->Lines())
            for (Vec2 p : line->Points())
                if (Vec2::Distance(p, at) < 0.5f) return true;
        return false;
    }
    UIImage& Lock(int car) const { return *Map().mapCarUIObjects[size_t(car)]->lockImg; }
};

TEST(StageMap, EachOpeningShowsTheProgressAndAnimatesTheLastStepOnce) {
    struct Case {
        const char* name;
        int stage, section;
        bool levelUp, firstFinish, finished, byButton;
        const char* log;
        // The two ends of the horizontal scroll, 0 and 1; the rows from stage 4 on expect 1.
        float scroll;
        int fromPoint;
        const char* fromLabel;
        std::vector<int> passes;  // route points the marker travels over on its way
        int toPoint;
        const char* toLabel;
        // Kept apart from toPoint because a finished game colours the whole route: in the last row
        // the marker stands on 7 while points up to 20 are reached.
        int reached;  // route points up to this one are coloured and on the line at the end
        // The car whose lock is animated away, or -1 for none. Finishing stage 1 puts the player
        // on stage 2 and frees car 1.
        int unlockedCar;
        bool finishedWindow;
        const char* reopened;  // the case of the next opening
    } cases[] = {
        // clang-format off
        {"fresh game, map button", 1, 1, false, false, false, true, "AFTER MAP OPEN", 0.0f, 0, "1-1", {}, 0, "1-1", 0,
         -1, false, "AFTER MAP OPEN"},
        {"finished 1-2", 1, 3, true, false, false, false, "LEVEL UP", 0.0f, 1, "1-2", {}, 2, "1-3", 2, -1, false,
         "AFTER MAP OPEN"},
        {"finished stage 1", 2, 1, true, false, false, false, "LEVEL UP", 0.0f, 2, "1-3", {}, 3, "2-1", 3, 1, false,
         "AFTER MAP OPEN"},
        {"finished stage 3: over the bridge", 4, 1, true, false, false, false, "LEVEL UP", 1.0f, 8, "3-3", {9, 10}, 11,
         "4-1", 11, 3, false, "AFTER MAP OPEN"},
        {"finished 4-1", 4, 2, true, false, false, false, "LEVEL UP", 1.0f, 11, "4-1", {}, 12, "4-2", 12, -1, false,
         "AFTER MAP OPEN"},
        {"finished the game", 6, 3, false, true, true, false, "GAME FINISHED FIRST TIME", 1.0f, 19, "6-2", {}, 20,
         "FINISH", 20, -1, true, "AFTER GAME FINISHED"},
        {"game finished before, map button", 3, 2, false, false, true, true, "AFTER GAME FINISHED", 0.0f, 7, "3-2", {}, 7,
         "3-2", 20, -1, false, "AFTER GAME FINISHED"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the garage, because a map that opens by itself logs its case while
        // the garage is being built.
        LogCapture log;
        MapGarage g(c.stage, c.section, c.levelUp, c.firstFinish, c.finished);
        MapController& map = g.Map();
        // The other rows are read straight after construction, while the marker still stands on
        // fromPoint.
        if (c.byButton) {
            EXPECT_FALSE(map.IsShown());
            g.menu->MapIn();
            g.engine.Seconds(0.5f);
        }
        ASSERT_TRUE(map.IsShown());
        EXPECT_EQ(LastCase(log), c.log);
        // Opening the map has to use up both flags; left set, they would make the next opening
        // show the same step again.
        EXPECT_FALSE(GameController::isLevelUp);
        EXPECT_FALSE(GameController::firstTimeFinish);
        EXPECT_NEAR(map.scrollRect->HorizontalNormalizedPosition(), c.scroll, 1e-3);
        EXPECT_EQ(g.Marker(), map.PointPosition(c.fromPoint));
        EXPECT_EQ(g.Label(), c.fromLabel);
        const bool animates = c.fromPoint != c.toPoint;
        EXPECT_EQ(map.mapGarageBtn->Interactable(), !animates);
        // Taken before the animation, as the lock's rise of 80 is measured from here.
        const Vec2 lockRest = c.unlockedCar >= 0 ? g.Lock(c.unlockedCar).Rect()->AnchoredPosition() : Vec2{};
        // The save already has this car unlocked, yet the lock must still be there at the start
        // for the animation to remove.
        if (c.unlockedCar >= 0) { EXPECT_TRUE(g.Lock(c.unlockedCar).Object().ActiveInHierarchy()); }

        // The marker's trip, frame by frame.
        std::vector<float> closest(c.passes.size(), 1e9f);
        // Stepping single frames records the marker's nearest approach to each point on the way. A
        // look at the end alone would also accept a straight jump from 8 to 11 that misses the
        // bends 9 and 10.
        for (int frame = 0; frame < 6 * 60; ++frame) {
            g.engine.Frames(1);
            for (size_t i = 0; i < c.passes.size(); ++i)
                closest[i] = std::fmin(closest[i], Vec2::Distance(g.Marker(), map.PointPosition(c.passes[i])));
        }
        for (size_t i = 0; i < c.passes.size(); ++i) EXPECT_LT(closest[i], 1.0f) << "passes point " << c.passes[i];
        EXPECT_EQ(g.Marker(), map.PointPosition(c.toPoint));
        EXPECT_EQ(g.Label(), c.toLabel);
        EXPECT_TRUE(map.mapGarageBtn->Interactable());
        for (int point = 0; point < MapController::kRoutePoints; ++point) {
            // Static points are left out of the colour check, but the line check below includes
            // them.
            if (map.checkpointUIObjects[size_t(point)]->isStatic) continue;
            EXPECT_EQ(g.Coloured(point), point <= c.reached) << "colour of point " << point;
        }
        for (int point = 0; point < MapController::kRoutePoints; ++point)
            EXPECT_EQ(g.LineThrough(point), point <= c.reached) << "line through point " << point;
        for (int car = 0; car < GameData::kCarCount; ++car) {
            UIImage& lock = g.Lock(car);
            if (car == c.unlockedCar) {
                EXPECT_NEAR(lock.Alpha(), 0.0f, 1e-3) << "car " << car;
                EXPECT_NEAR(lock.Rect()->AnchoredPosition().y - lockRest.y, 80.0f, 1e-3);
                EXPECT_NEAR(map.mapCarUIObjects[size_t(car)]->sheetImg->Alpha(), 0.0f, 1e-3);
            } else {
                // A lock counts as shown only when active and nearly opaque. After stage 3, cars 0
                // to 2 must show none and the cars from 4 on must show one.
                EXPECT_EQ(lock.Object().ActiveInHierarchy() && lock.Alpha() > 0.99f, !GameData::IsCarUnlocked(car))
                    << "car " << car;
            }
        }
        EXPECT_EQ(g.menu->gameFinishedWindow->Object().ActiveInHierarchy(), c.finishedWindow);

        // The step has been shown: the next opening just shows where the player is.
        if (c.finishedWindow) {
            g.menu->CloseActualWindow();
            g.engine.Seconds(1.0f);
            EXPECT_TRUE(map.mapGarageBtn->Interactable());
        }
        g.menu->MapOut();
        g.engine.Seconds(1.5f);
        EXPECT_FALSE(map.IsShown());
        g.menu->MapIn();
        g.engine.Seconds(1.5f);
        // The capture still holds the first opening's lines; LastCase picks the newest.
        EXPECT_EQ(LastCase(log), c.reopened);
        // The place comes from the save, not from toPoint: the row that finished the game ended on
        // 20 but reopens on 19, the point of 6-3.
        EXPECT_EQ(g.Marker(),
                  map.PointPosition(MapController::RouteIndex(MapController::SectionIndex(c.stage, c.section))));
    }
}

TEST(StageMap, AfterTheGameIsFinishedATappedCheckpointIsTheNextRun) {
    struct Case {
        bool finished;
        int stage, section, car;  // current afterwards
        std::string scene;
    } cases[] = {{false, 6, 3, 5, "lvl_6_3"}, {true, 5, 2, 4, "lvl_5_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished ? "game finished" : "game not finished");
        // Both rows start at 6-3, so the unfinished one expects that a tap changes nothing.
        MapGarage g(6, 3, false, false, c.finished);
        MapController& map = g.Map();
        g.menu->MapIn();
        g.engine.Seconds(1.0f);
        // Each stage has three sections and the two bends 9 and 10 follow 3-3, so 5-2 is section
        // 13 counted from 0, plus 2, which is point 15.
        CheckpointUIObject& point = *map.checkpointUIObjects[15];
        ASSERT_EQ(point.stageId, 5);
        ASSERT_EQ(point.sectionId, 2);
        point.button->Click();
        g.engine.Frames(1);
        EXPECT_EQ(GameData::ActualLevelId(), c.stage);
        EXPECT_EQ(GameData::ActualSectionId(), c.section);
        EXPECT_EQ(GameData::ActualCarIndex(), c.car);
        EXPECT_EQ(g.store.GetInt("actualStageId"), c.stage);
        EXPECT_EQ(g.store.GetInt("actualSectionId"), c.section);
        // The fallback 5 is the starting car, so the row without a change passes even if no car
        // was ever stored.
        EXPECT_EQ(g.store.GetInt("actualCarIndex", 5), c.car);
        EXPECT_EQ(g.Label(), std::to_string(c.stage) + "-" + std::to_string(c.section));
        EXPECT_EQ(g.Marker(), map.PointPosition(c.finished ? 15 : 19));
        EXPECT_EQ(g.menu->stageText->Text(), "STAGE " + std::to_string(c.stage) + "-" + std::to_string(c.section));
        for (int car = 0; car < GameData::kCarCount; ++car)
            EXPECT_EQ(g.menu->carUIObjects[size_t(car)]->Object().ActiveSelf(), car == c.car) << car;
        // A bend is no section.
        map.checkpointUIObjects[9]->OnClick();
        EXPECT_EQ(GameData::ActualLevelId(), c.stage);

        g.menu->MapOut();
        g.engine.Seconds(1.0f);
        g.menu->PlayButtonPressed();
        g.engine.Seconds(1.0f);
        EXPECT_EQ(SceneController::sceneToLoad, c.scene);
    }
}

TEST(StageMap, TheMapButtonWaitsForTheFadeAndIsDeadInTheTutorialGarage) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial garage" : "garage");
        Garage g(0, Levels{}, 0, tutorial);
        MapController& map = *g.menu->mapController;
        g.menu->MapIn();
        g.engine.Seconds(0.2f);
        EXPECT_FALSE(map.IsShown());  // still fading
        g.engine.Seconds(1.0f);
        EXPECT_EQ(map.IsShown(), !tutorial);
        // The fader has to be gone in the tutorial garage too, although no map came up behind it.
        EXPECT_FALSE(g.menu->menuFader->Object().ActiveSelf());
        if (tutorial) continue;
        g.menu->MapOut();
        g.engine.Seconds(1.5f);
        EXPECT_FALSE(map.IsShown());
    }
}

}  // namespace
}  // namespace hh::test
