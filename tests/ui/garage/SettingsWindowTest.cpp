/*
 * Plays the garage menu through its windows and compares what the player sees with what the store
 * and the platform hold. Each test builds a fresh garage, so stored settings do not carry over
 * from one case to the next. Windows are opened by menu calls, taps or injected input, and the
 * engine then runs long enough for the slide to end before the next action. Key bindings live in
 * the shared input instead, so the tests that change them put the defaults back at their end.
 */
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "platform/os/Device.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "text/LocalizationManager.h"
#include "ui/garage/MapController.h"
#include "ui/garage/TutorialArrowAnimation.h"

namespace hh::test {
namespace {

// Clicks the button directly, without pointer or focus, so it works with no input attached. The
// image and its UIButton must sit on the same object.
void Press(UIImage* buttonBackground) { buttonBackground->Object().GetComponent<UIButton>()->Click(); }

// A direct child of a window by name.
GameObject& Child(const GameObject& parent, const char* name) { return parent.GetTransform().Find(name)->Owner(); }

// All four combinations are run, so a switch that read or wrote the other one's flag would fail in
// the mixed cases.
TEST(GarageSettings, SwitchesShowTheStoredStateAndFlipIt) {
    struct Case {
        bool music, sound;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music ? "music on" : "music off") + (c.sound ? ", sound on" : ", sound off"));
        // The stored flags go in as a callback to the fixture, because the first check comes
        // straight after construction and expects the menu to show them already.
        Garage g(0, Levels{}, 0, false, [&c] {
            GameData::EnableMusic(c.music);
            GameData::EnableSounds(c.sound);
        });
        MenuController& m = *g.menu;
        // The crossed-out overlay is active only while its switch is off, and the background uses
        // sprite 0 for on and sprite 1 for off. Both are checked, since they could drift apart.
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
        // Cuts off whatever the music press left playing, so the next check can only be about the
        // sound press.
        m.musicController->soundSource.Stop();
        Press(m.soundBtnBg);
        // The click follows the new sound switch: heard only when the sounds just came on.
        EXPECT_EQ(m.musicController->soundSource.IsPlaying(), !c.sound);
        check(!c.music, !c.sound);
        // Read from the store itself and not through GameData, which proves that the flip was
        // written and not just held in memory.
        EXPECT_EQ(PrefsCodec::ReadBool(g.store, "isMusicEnabled"), !c.music);
        EXPECT_EQ(PrefsCodec::ReadBool(g.store, "isSoundsEnabled"), !c.sound);
        // The buttons are checked at once but the music source only after another second, which
        // leaves room for a gradual start or stop.
        g.engine.Seconds(1.0f);
        EXPECT_EQ(m.musicController->musicSource.IsPlaying(), !c.music);
    }
}

TEST(GarageSettings, TheCloseButtonWaitsForTheWindowToSettle) {
    Garage g(0, Levels{}, 0);
    MenuController& m = *g.menu;
    m.SettingsWindowIn();
    // Three frames are far less than the second the other steps allow, so the window is caught in
    // the middle of its slide.
    g.engine.Frames(3);
    m.CloseActualWindow();  // still sliding in: only the click
    g.engine.Seconds(1.0f);
    EXPECT_TRUE(m.settingsWindow->Object().ActiveSelf());
    // 0.85 is the backdrop's full strength. A close accepted too early would have faded it and
    // hidden the window by now.
    EXPECT_NEAR(m.windowFader->Alpha(), 0.85f, 1e-4);
    m.CloseActualWindow();
    g.engine.Seconds(1.0f);
    EXPECT_FALSE(m.settingsWindow->Object().ActiveSelf());
    EXPECT_FALSE(m.windowFader->Object().ActiveSelf());
}

// The map does not count as a window here: Back asks to quit with the map open or closed. The
// game-finished window does count, even though the map stays shown beneath it.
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
        // Back arrives as a control press and not as a menu call, so this test needs the input
        // attached.
        g.engine.UseInput();
        MenuController& m = *g.menu;
        if (c.map) m.MapIn();
        if (c.settings) m.SettingsWindowIn();
        if (c.upgrade) g.Tap(kFuel, 0.0f);
        g.engine.Seconds(1.0f);
        // A guard on the setup: the map must have finished opening before the game-finished window
        // is laid over it.
        ASSERT_EQ(m.mapController->IsShown(), c.map);
        if (c.gameFinished) m.GameFinishedWindowIn();
        g.engine.Seconds(1.0f);
        g.engine.Press(Control::Back);
        g.engine.Seconds(1.0f);
        EXPECT_EQ(m.quitWindow->Object().ActiveSelf(), c.quits);
        // The remaining steps answer the quit window, so they make sense only where it opened.
        if (!c.quits) continue;
        // No: back in the garage with nothing changed.
        m.CloseActualWindow();
        g.engine.Seconds(1.0f);
        EXPECT_FALSE(m.quitWindow->Object().ActiveSelf());
        EXPECT_FALSE(m.windowFader->Object().ActiveSelf());
        EXPECT_EQ(m.mapController->IsShown(), c.map);
        // Opening and dismissing the window must leave the device alone; the request comes from
        // QuitGame and from nothing before it.
        EXPECT_FALSE(Device::QuitRequested());
        m.QuitGame();
        EXPECT_TRUE(Device::QuitRequested());
    }
}

// The game's own text table, with English as the device language.
struct GarageWithTexts : Garage {
    // The base is built first because InitLanguage needs its store, and the query is set before
    // that call so that the language found does not depend on the machine. The test below relies
    // on this to start at index 0.
    GarageWithTexts() : Garage(0, Levels{}, 0) {
        LocalizationManager::SetSystemLanguageQuery([] { return std::string("English"); });
        TextManager::InitLanguage(store);
    }
    // The table of the language chosen goes back to English (the reset leaves the loaded table alone).
    ~GarageWithTexts() { LocalizationManager::i().init("English"); }
};

TEST(GarageSettings, LanguageRollsRoundBothWaysAndRetitlesTheOpenWindow) {
    GarageWithTexts g;
    MenuController& m = *g.menu;
    ASSERT_EQ(TextManager::languageIdx, 0);
    // The turbo's window stays open during the rolls, so its texts must be replaced in place. Its
    // name and info are entry 0 of the upgrade tables.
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
    // Each entry pairs a label with a pointer to its string in the text table, so reading through
    // the pointer gives the wording of the language just loaded.
    for (auto& [text, field] : m.languageTexts) EXPECT_EQ(text->Text(), *field);

    // From 1 the first roll gives 0 and the second wraps round to 6, the last of seven languages.
    m.RollLanguageLeft();
    m.RollLanguageLeft();
    EXPECT_EQ(TextManager::languageIdx, 6);
    // Seven rolls from 6 pass 0, 1, 2, 3, 4 and 5 and end on 6 again, a full circle. The single
    // roll after it crosses the seam the other way, from 6 to 0.
    for (int i = 0; i < 7; ++i) m.RollLanguageRight();
    EXPECT_EQ(TextManager::languageIdx, 6);
    m.RollLanguageRight();
    EXPECT_EQ(TextManager::languageIdx, 0);
    EXPECT_EQ(m.upgradeWindowInfoText->Text(), english);
}

TEST(GarageSettings, TheFullScreenSwitchStoresTheChoiceAndAsksTheWindowForIt) {
    Garage g(0, Levels{}, 0);
    MenuController& m = *g.menu;
    m.SettingsWindowIn();
    g.engine.Seconds(1.0f);
    UIButton& fullScreen = *Child(m.settingsWindow->Object(), "fullScreen").GetComponent<UIButton>();
    UIImage& look = *fullScreen.Object().GetComponent<UIImage>();
    bool on = true;
    // Taking a request also clears it. This first call ignores the answer and only drains what an
    // earlier test may have left, so that the request asserted later must come from the click.
    Device::TakeFullScreenRequest(on);
    EXPECT_EQ(look.GetSprite(), m.musicSoundBgSprites[1]);  // a window

    fullScreen.Click();
    EXPECT_TRUE(PrefsCodec::ReadBool(g.store, "fullScreen"));
    ASSERT_TRUE(Device::TakeFullScreenRequest(on));
    EXPECT_TRUE(on);
    EXPECT_EQ(look.GetSprite(), m.musicSoundBgSprites[0]);
    // F11 switches too, while the window is open: the switch follows.
    GameData::SetFullScreen(false);
    // The click repaints the switch at once, but a change made outside the window shows only after
    // a frame has run.
    g.engine.Frames(1);
    EXPECT_EQ(look.GetSprite(), m.musicSoundBgSprites[1]);
    // The earlier request was used up when taken, and SetFullScreen by itself raises no new one.
    EXPECT_FALSE(Device::TakeFullScreenRequest(on));
}

// The controls page reached and used with one device alone: the settings from the garage, the page from
// the settings, a new input for the gas, the defaults back, and back out again.
TEST(GarageSettings, TheGhostSwitchIsReachedByKeysAndStoresTheChoice) {
    for (const Hands& hands : {kKeyboard, kController}) {
        SCOPED_TRACE(hands.Name());
        Garage g(0, Levels{}, 0);
        g.engine.UseInput();
        g.engine.Seconds(1.5f);
        MenuController& m = *g.menu;
        GameObject& ghost = Child(m.settingsWindow->Object(), "ghost");
        GameObject& off = ghost.GetTransform().Find("off")->Owner();
        // Two steps left and one up lead from the first focused button to the settings button, and
        // Confirm opens the window.
        for (Act way : {Act::Left, Act::Left, Act::Up, Act::Confirm}) hands.Do(g.engine, way);
        g.engine.Seconds(1.0f);
        for (Act way : {Act::Right, Act::Down}) hands.Do(g.engine, way);  // under the sound switch
        // An assertion and not an expectation, because with the focus elsewhere the next Confirm
        // would press some other button and the later failures would mislead.
        ASSERT_EQ(FocusNavigator::Instance().Focused(), ghost.GetComponent<UIButton>());
        EXPECT_FALSE(off.ActiveSelf());
        hands.Do(g.engine, Act::Confirm);
        EXPECT_FALSE(GameData::IsGhostEnabled());
        EXPECT_FALSE(PrefsCodec::ReadBool(g.store, "isGhostEnabled"));
        EXPECT_TRUE(off.ActiveSelf());
        EXPECT_EQ(ghost.GetComponent<UIImage>()->GetSprite(), m.musicSoundBgSprites[1]);
        // A second press goes back to on, which shows that the switch toggles and does not merely
        // turn the ghost off.
        hands.Do(g.engine, Act::Confirm);
        EXPECT_TRUE(PrefsCodec::ReadBool(g.store, "isGhostEnabled"));
        EXPECT_FALSE(off.ActiveSelf());
    }
}

TEST(GarageSettings, TheControlsAreReboundWithTheKeyboardOrTheControllerAlone) {
    struct Case {
        Hands hands;
        std::function<void(Input&)> newInput;
        // The first is the cell's text, the second a piece of the saved controls. Its closing line
        // break makes the match end at the new input, so a line that listed a further key after G
        // would not pass.
        std::string shown, stored;
    };
    const Case cases[] = {
        {kKeyboard, [](Input& in) { in.InjectKey(InputBindings::KeyFromName("G"), true); }, "G", "gas key G\n"},
        {kController, [](Input& in) { in.InjectPad(PadInput::X, true); }, "X", "gas pad x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hands.Name());
        Garage g(0, Levels{}, 0);
        g.engine.UseInput();
        GameData::LoadControls(Input::Instance());  // as the game does at its start: the save follows
        g.engine.Seconds(1.5f);
        MenuController& m = *g.menu;
        const Hands& hands = c.hands;
        // Gives a name even when nothing has the focus, so a lost focus shows up as a readable
        // mismatch and not as a null access.
        auto focusedName = [] {
            UIButton* b = FocusNavigator::Instance().Focused();
            return b ? b->Object().Name() : std::string("nothing");
        };
        for (Act way : {Act::Left, Act::Left, Act::Up}) hands.Do(g.engine, way);  // PLAY, MAP, SETTINGS
        ASSERT_EQ(focusedName(), "settings");
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(1.0f);
        EXPECT_EQ(focusedName(), "music");
        hands.Do(g.engine, Act::Down);
        EXPECT_EQ(focusedName(), "fullScreen");
        hands.Do(g.engine, Act::Right);
        EXPECT_EQ(focusedName(), "ghost");
        hands.Do(g.engine, Act::Right);
        ASSERT_EQ(focusedName(), "controls");
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(1.5f);
        ASSERT_TRUE(m.controlsWindow->Object().ActiveSelf());
        EXPECT_FALSE(m.settingsWindow->Object().ActiveSelf());
        ASSERT_EQ(focusedName(), "gasKey");
        const bool pad = hands.device == InputDevice::Gamepad;
        // The page opens on the keyboard cell for both devices; the controller's cell is one step
        // to the right.
        if (pad) hands.Do(g.engine, Act::Right);
        const std::string cellName = pad ? "gasPad" : "gasKey";
        ASSERT_EQ(focusedName(), cellName);
        UIText& cell = *Child(FocusNavigator::Instance().Focused()->Object(), "label").GetComponent<UIText>();

        hands.Do(g.engine, Act::Confirm);
        EXPECT_EQ(cell.Text(), pad ? TextManager::pressButtonText : TextManager::pressKeyText);
        // Injected as a raw key or pad button, since a waiting cell takes the physical input
        // itself and not a menu action.
        g.engine.Next(c.newInput);
        g.engine.Frames(2);
        EXPECT_EQ(cell.Text(), c.shown);
        EXPECT_NE(g.store.GetText("controls").find(c.stored), std::string::npos) << g.store.GetText("controls");
        EXPECT_EQ(focusedName(), cellName);

        // Five steps down lead from the gas row to the defaults button.
        for (int i = 0; i < 5; ++i) hands.Do(g.engine, Act::Down);
        ASSERT_EQ(focusedName(), "defaults");
        hands.Do(g.engine, Act::Confirm);
        // The defaults give the gas two inputs per device, while the rebound cell showed just the
        // new one: choosing an input replaces the whole set.
        EXPECT_EQ(cell.Text(), pad ? "RT / D-PAD UP" : "UP / W");
        EXPECT_EQ(g.store.GetText("controls").find(c.stored), std::string::npos);

        // Back closes one layer at a time. The focus returns to the button that opened the page,
        // so a player without a mouse can carry on from there.
        hands.Do(g.engine, Act::Back);
        g.engine.Seconds(1.5f);
        EXPECT_FALSE(m.controlsWindow->Object().ActiveSelf());
        EXPECT_TRUE(m.settingsWindow->Object().ActiveSelf());
        EXPECT_EQ(focusedName(), "controls");
        hands.Do(g.engine, Act::Back);
        g.engine.Seconds(1.0f);
        EXPECT_FALSE(m.settingsWindow->Object().ActiveSelf());
        // The input outlives this garage, so bindings left changed would leak into the next case.
        Input::Instance().ResetBindingsToDefaults();
    }
}

TEST(GarageSettings, AWaitingCellLetsEscapeKeepTheOldKeyAndTakesAClickedCellsKey) {
    Garage g(0, Levels{}, 0);
    g.engine.UseInput();
    MenuController& m = *g.menu;
    m.SettingsWindowIn();
    g.engine.Seconds(1.0f);
    m.ControlsWindowIn();
    g.engine.Seconds(1.5f);
    GameObject& turbo = Child(m.controlsWindow->Object(), "turboKey");
    UIText& text = *Child(turbo, "label").GetComponent<UIText>();
    const std::string before = text.Text();
    turbo.GetComponent<UIButton>()->Click();  // the mouse
    EXPECT_EQ(text.Text(), TextManager::pressKeyText);
    kKeyboard.Do(g.engine, Act::Back);  // Escape: no longer waiting, the page stays
    g.engine.Frames(1);
    EXPECT_EQ(text.Text(), before);
    EXPECT_TRUE(m.controlsWindow->Object().ActiveSelf());
    // A cancelled wait must write nothing at all, not even the unchanged bindings.
    EXPECT_FALSE(g.store.HasKey("controls"));

    turbo.GetComponent<UIButton>()->Click();
    // Up belongs to the gas by default, shown as UP / W. A key serves one action, so the turbo
    // takes it and the gas keeps W alone.
    g.engine.Next([](Input& in) { in.InjectKey(InputBindings::KeyFromName("Up"), true); });  // the gas's key
    g.engine.Next([](Input& in) { in.InjectKey(InputBindings::KeyFromName("Up"), false); });
    g.engine.Frames(2);
    EXPECT_EQ(text.Text(), "UP");
    UIText& gas = *Child(Child(m.controlsWindow->Object(), "gasKey"), "label").GetComponent<UIText>();
    EXPECT_EQ(gas.Text(), "W");  // the gas gave it up
    // A page that closes while it waits stops waiting.
    turbo.GetComponent<UIButton>()->Click();
    m.CloseActualWindow();
    // Checked before the page has slid away: listening must end with the close itself, or a hidden
    // cell could take the next key.
    EXPECT_FALSE(Input::Instance().IsListening());
    g.engine.Seconds(1.0f);
    Input::Instance().ResetBindingsToDefaults();
}

TEST(GarageSettings, TutorialArrowsBobWhileShownAndStopWhereTheyAre) {
    Garage g(0, Levels{}, 0);
    GameObject& group = *g.menu->playButtonTutorialArrowsParenth;
    auto& bob = *group.GetComponent<TutorialArrowAnimation>();
    RectTransform& arrow = *bob.arrows[0];
    // Read before the group is shown, because activation records the positions and starts the
    // motion.
    const Vec2 rest = arrow.AnchoredPosition();
    group.SetActive(true);
    ASSERT_EQ(bob.originalPositions.size(), 1u);
    EXPECT_EQ(bob.originalPositions[0], rest);
    // Despite its name, speed is used as the seconds of one leg: after one the arrow is distance.y
    // lower, after two it is back at rest.
    g.engine.Seconds(bob.speed);
    EXPECT_NEAR(arrow.AnchoredPosition().y, rest.y - bob.distance.y, 0.5f);
    g.engine.Seconds(bob.speed);
    EXPECT_NEAR(arrow.AnchoredPosition().y, rest.y, 0.5f);
    // Half a leg leaves the arrow between its two ends, so staying put can be told from jumping
    // back to rest.
    g.engine.Seconds(bob.speed * 0.5f);
    group.SetActive(false);
    const Vec2 stopped = arrow.AnchoredPosition();
    g.engine.Seconds(1.0f);
    EXPECT_EQ(arrow.AnchoredPosition(), stopped);
}

}  // namespace
}  // namespace hh::test
