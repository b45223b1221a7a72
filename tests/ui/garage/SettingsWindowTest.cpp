#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/UIImage.h"
#include "text/LocalizationManager.h"
#include "ui/garage/MapController.h"
#include "ui/garage/TutorialArrowAnimation.h"

namespace hh::test {
namespace {

void Press(UIImage* buttonBackground) { buttonBackground->Object().GetComponent<UIButton>()->Click(); }

TEST(GarageSettings, SwitchesShowTheStoredStateAndFlipIt) {
    struct Case {
        bool music, sound;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music ? "music on" : "music off") + (c.sound ? ", sound on" : ", sound off"));
        Garage g(0, Levels{}, 0, false, [&c] {
            GameData::EnableMusic(c.music);
            GameData::EnableSounds(c.sound);
        });
        MenuController& m = *g.menu;
        auto check = [&m](bool music, bool sound) {
            EXPECT_EQ(m.musicDisGO->ActiveSelf(), !music);
            EXPECT_EQ(m.soundDisGO->ActiveSelf(), !sound);
            EXPECT_EQ(m.musicBtnBg->GetSprite(), m.musicSoundBgSprites[music ? 0 : 1]);
            EXPECT_EQ(m.soundBtnBg->GetSprite(), m.musicSoundBgSprites[sound ? 0 : 1]);
        };
        check(c.music, c.sound);
        EXPECT_EQ(m.musicController->musicSource.IsPlaying(), c.music);

        m.SettingsWindowIn();
        g.engine.Seconds(1.0f);
        Press(m.musicBtnBg);
        m.musicController->soundSource.Stop();
        Press(m.soundBtnBg);
        // The click follows the new sound switch: heard only when the sounds just came on.
        EXPECT_EQ(m.musicController->soundSource.IsPlaying(), !c.sound);
        check(!c.music, !c.sound);
        EXPECT_EQ(PrefsCodec::ReadBool(g.store, "isMusicEnabled"), !c.music);
        EXPECT_EQ(PrefsCodec::ReadBool(g.store, "isSoundsEnabled"), !c.sound);
        g.engine.Seconds(1.0f);
        EXPECT_EQ(m.musicController->musicSource.IsPlaying(), !c.music);
    }
}

TEST(GarageSettings, TheCloseButtonWaitsForTheWindowToSettle) {
    Garage g(0, Levels{}, 0);
    MenuController& m = *g.menu;
    m.SettingsWindowIn();
    g.engine.Frames(3);
    m.CloseActualWindow();  // still sliding in: only the click
    g.engine.Seconds(1.0f);
    EXPECT_TRUE(m.settingsWindow->Object().ActiveSelf());
    EXPECT_NEAR(m.windowFader->Alpha(), 0.85f, 1e-4);
    m.CloseActualWindow();
    g.engine.Seconds(1.0f);
    EXPECT_FALSE(m.settingsWindow->Object().ActiveSelf());
    EXPECT_FALSE(m.windowFader->Object().ActiveSelf());
}

TEST(GarageSettings, BackOpensTheQuitWindowWheneverNoOtherWindowIsInFront) {
    struct Case {
        const char* name;
        bool map, settings, upgrade, gameFinished;
        bool quits;
    } cases[] = {
        {"nothing open, map closed", false, false, false, false, true},
        {"map open", true, false, false, false, true},
        {"settings open", false, true, false, false, false},
        {"upgrade window open", false, false, true, false, false},
        {"game-finished window over the map", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garage g(0, Levels{}, 0);
        MenuController& m = *g.menu;
        if (c.map) m.MapIn();
        if (c.settings) m.SettingsWindowIn();
        if (c.upgrade) g.Tap(kFuel, 0.0f);
        g.engine.Seconds(1.0f);
        ASSERT_EQ(m.mapController->IsShown(), c.map);
        if (c.gameFinished) m.GameFinishedWindowIn();
        g.engine.Seconds(1.0f);
        bool pressBack = true;
        g.engine.loop.GetHooks().pollInput = [&pressBack] {
            Input::Instance().BeginFrame();
            if (pressBack) Input::Instance().InjectControl(Control::Back, true);
            pressBack = false;
        };
        g.engine.Seconds(1.0f);
        EXPECT_EQ(m.quitWindow->Object().ActiveSelf(), c.quits);
        if (!c.quits) continue;
        // No: back in the garage with nothing changed.
        m.CloseActualWindow();
        g.engine.Seconds(1.0f);
        EXPECT_FALSE(m.quitWindow->Object().ActiveSelf());
        EXPECT_FALSE(m.windowFader->Object().ActiveSelf());
        EXPECT_EQ(m.mapController->IsShown(), c.map);
        EXPECT_FALSE(Device::QuitRequested());
        m.QuitGame();
        EXPECT_TRUE(Device::QuitRequested());
        Device::ClearQuitRequest();
    }
    Input::Instance().Reset();
}

// The game's own text table, with English as the device language.
struct GarageWithTexts : Garage {
    GarageWithTexts() : Garage(0, Levels{}, 0) {
        LocalizationManager::SetSystemLanguageQuery([] { return std::string("English"); });
        TextManager::InitLanguage(store);
    }
    ~GarageWithTexts() {
        LocalizationManager::SetSystemLanguageQuery({});
        TextManager::Reset();
        LocalizationManager::i().init("English");
    }
};

TEST(GarageSettings, LanguageRollsRoundBothWaysAndRetitlesTheOpenWindow) {
    GarageWithTexts g;
    MenuController& m = *g.menu;
    ASSERT_EQ(TextManager::languageIdx, 0);
    g.Tap(kTurbo);
    const std::string english = m.upgradeWindowInfoText->Text();
    ASSERT_FALSE(english.empty());

    m.RollLanguageRight();
    EXPECT_EQ(TextManager::languageIdx, 1);
    EXPECT_EQ(g.store.GetInt("languageIdx"), 1);
    EXPECT_EQ(m.languageImg->GetSprite(), m.languageSprites[1]);
    EXPECT_EQ(m.upgradeWindowHeaderText->Text(), TextManager::upgradeNameTexts[0]);
    EXPECT_EQ(m.upgradeWindowInfoText->Text(), TextManager::upgradeInfoTexts[0]);
    EXPECT_NE(m.upgradeWindowInfoText->Text(), english);
    for (auto& [text, field] : m.languageTexts) EXPECT_EQ(text->Text(), *field);

    m.RollLanguageLeft();
    m.RollLanguageLeft();
    EXPECT_EQ(TextManager::languageIdx, 6);
    for (int i = 0; i < 7; ++i) m.RollLanguageRight();
    EXPECT_EQ(TextManager::languageIdx, 6);
    m.RollLanguageRight();
    EXPECT_EQ(TextManager::languageIdx, 0);
    EXPECT_EQ(m.upgradeWindowInfoText->Text(), english);
}

TEST(GarageSettings, TutorialArrowsBobWhileShownAndStopWhereTheyAre) {
    Garage g(0, Levels{}, 0);
    GameObject& group = *g.menu->playButtonTutorialArrowsParenth;
    auto& bob = *group.GetComponent<TutorialArrowAnimation>();
    RectTransform& arrow = *bob.arrows[0];
    const Vec2 rest = arrow.AnchoredPosition();
    group.SetActive(true);
    ASSERT_EQ(bob.originalPositions.size(), 1u);
    EXPECT_EQ(bob.originalPositions[0], rest);
    g.engine.Seconds(bob.speed);
    EXPECT_NEAR(arrow.AnchoredPosition().y, rest.y - bob.distance.y, 0.5f);
    g.engine.Seconds(bob.speed);
    EXPECT_NEAR(arrow.AnchoredPosition().y, rest.y, 0.5f);
    g.engine.Seconds(bob.speed * 0.5f);
    group.SetActive(false);
    const Vec2 stopped = arrow.AnchoredPosition();
    g.engine.Seconds(1.0f);
    EXPECT_EQ(arrow.AnchoredPosition(), stopped);
}

}  // namespace
}  // namespace hh::test
