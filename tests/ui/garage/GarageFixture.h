/*
 * Gives the garage tests a ready garage and a pair of simulated hands. Garage writes a save into a
 * memory store, builds the menu scene over it and offers short cuts to tap, buy and read back what
 * is shown or stored. Hands sends the same menu actions as keyboard or controller input, so one
 * test body can run for both devices. Taps and purchases click the buttons directly, while Hands
 * goes through the engine's input and needs UseInput to have been called.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/GarageSceneBuilder.h"
#include "core/CarUpgrades.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "core/PrefsCodec.h"
#include "flow/GameController.h"
#include "flow/SceneController.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "support/EngineHarness.h"
#include "text/TextManager.h"
#include "ui/garage/CarUIObject.h"
#include "ui/garage/MenuController.h"
#include "ui/garage/UpgradeUIObject.h"

namespace hh::test {

using Levels = std::array<int, kCarUpgradeKinds>;
inline constexpr int kTurbo = UpgradeIndex(CarUpgrades::Turbo), kWheel = UpgradeIndex(CarUpgrades::Wheel),
                     kArmor = UpgradeIndex(CarUpgrades::Armor), kGun = UpgradeIndex(CarUpgrades::Gun),
                     kFuel = UpgradeIndex(CarUpgrades::Fuel), kEngine = UpgradeIndex(CarUpgrades::Engine);

inline std::string Coins(int amount) { return std::to_string(amount) + " <sprite=0>"; }

// Levels{} starts at zero, so With(kFuel, 2) is a car with fuel at level 2 and nothing else
// upgraded.
inline Levels With(int kind, int level) {
    Levels levels{};
    levels[size_t(kind)] = level;
    return levels;
}

// The garage as the game builds it, over a save with the given car, levels and balance.
struct Garage {
    EngineHarness engine;
    MemorySettingsStore store;
    MenuController* menu = nullptr;

    // `seed` writes anything else the save should hold before the garage opens.
    Garage(int car, const Levels& levels, int coins, bool tutorial = false, const std::function<void()>& seed = {}) {
        // Fixed texts let tests compare exact strings; the upgrade of kind 3, for instance, is
        // named "NAME 3".
        TextManager::maxText = "FULLY UPGRADED";
        TextManager::stageText = "STAGE";
        for (int k = 0; k < kCarUpgradeKinds; ++k)
            TextManager::upgradeNameTexts[size_t(k)] = "NAME " + std::to_string(k);
        // The save must be complete before the scene loads, because the garage is built from it.
        GameData::UseStore(store);
        store.SetInt("showTutorial", tutorial ? 1 : 0);
        GameData::SetActualCarIndex(car);
        GameData::SetUpgradeLevels(car, levels);
        store.SetInt("coins", coins);
        // Runs after the standard values, so it can override them, and before the garage is built.
        // An empty function is skipped.
        if (seed) seed();
        engine.scenes.Register("menu", BuildGarageScene);
        engine.scenes.Register("menuToGameLoadingScene", [](Scene&) {});
        engine.scenes.LoadSceneNow("menu");
        // Fetched only now, since the menu comes into being with the scene.
        menu = MenuController::Instance();
        engine.Frames(2);
    }
    UpgradeUIObject& Button(int kind) const { return *menu->upgradeUIObjects[size_t(kind)]; }
    // A tap on an upgrade button, then time for the window to slide.
    void Tap(int kind, float wait = 1.0f) {
        Button(kind).Object().GetComponent<UIButton>()->Click();
        engine.Seconds(wait);
    }
    // Buys through the window's single buy button, so the wanted kind has to be opened with Tap
    // first.
    void Buy() {
        menu->upgradeWindowBuyButton->Click();
        engine.Seconds(0.3f);
    }
    bool WindowShown() const { return menu->upgradeInfoWindow->Object().ActiveInHierarchy(); }
    const std::string& Price(int kind) const { return Button(kind).upgradePriceText->Text(); }
    float PriceAlpha(int kind) const { return Button(kind).upgradePriceText->Alpha(); }
    // Reads the saved array itself, under a key such as "car2", to show that a purchase reached
    // the store. An array of any other length than the number of kinds gives -1, which no real
    // level can be mistaken for.
    int StoredLevel(int car, int kind) const {
        std::vector<int32_t> levels;
        PrefsCodec::ReadIntArray(store, "car" + std::to_string(car), levels);
        return levels.size() == kCarUpgradeKinds ? levels[size_t(kind)] : -1;
    }
    // Follows the current car index on each call, so after a change of car it returns the new one.
    CarUIObject& Car() const { return *menu->carUIObjects[size_t(GameData::ActualCarIndex())]; }
};

// What a player does on a menu screen, with the keyboard or with a controller, as the device sends it: down
// in one frame, up in the next.
enum class Act { Up, Down, Left, Right, Confirm, Back };
struct Hands {
    InputDevice device = InputDevice::Keyboard;
    const char* Name() const { return device == InputDevice::Keyboard ? "keyboard" : "controller"; }
    void Do(EngineHarness& engine, Act act) const {
        // Both tables are indexed by the value of Act, so their order must match the enum; a new
        // action needs an entry at the same place in each.
        static constexpr const char* keys[] = {"Up", "Down", "Left", "Right", "Return", "Escape"};
        static constexpr PadInput pads[] = {PadInput::DpadUp,    PadInput::DpadDown, PadInput::DpadLeft,
                                            PadInput::DpadRight, PadInput::A,        PadInput::B};
        const int i = static_cast<int>(act);
        for (bool down : {true, false}) {
            if (device == InputDevice::Keyboard) {
                const int key = InputBindings::KeyFromName(keys[i]);
                // The key and its state are captured by value, so the queued change does not
                // depend on the loop's variables.
                engine.Next([key, down](Input& in) { in.InjectKey(key, down); });
            } else {
                const PadInput pad = pads[i];
                engine.Next([pad, down](Input& in) { in.InjectPad(pad, down); });
            }
            engine.Frames(1);
        }
    }
};
inline constexpr Hands kKeyboard{InputDevice::Keyboard}, kController{InputDevice::Gamepad};

}  // namespace hh::test
