#include "content/GarageParts.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/CarUpgrades.h"
#include "core/GameData.h"
#include "platform/ui/FocusGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "ui/garage/CheckpointUIObject.h"
#include "ui/garage/MapController.h"
#include "ui/garage/MenuController.h"
#include "ui/garage/UpgradeUIObject.h"

namespace hh::garage {
namespace {

// Which screen takes the keys when several are open: the higher number is in front. A fader takes them
// while it covers or dims what is under it, and does nothing with them, as it takes the touches.
constexpr int kGaragePriority = 0;
constexpr int kMapPriority = 5;
constexpr int kTutorialPicturePriority = 8;
constexpr int kUpgradeWindowPriority = 10;
constexpr int kWindowFaderPriority = 15;
constexpr int kSettingsPriority = 20;
constexpr int kControlsPriority = 22;
constexpr int kMenuFaderPriority = 24;
constexpr int kGameFinishedPriority = 25;
constexpr int kQuitPriority = 30;
constexpr int kTopFaderPriority = 100;

UIButton* ButtonOf(UpgradeUIObject* upgrade) { return upgrade ? upgrade->Object().GetComponent<UIButton>() : nullptr; }

// An upgrade button takes the focus only when a tap on it would do something: in the tutorial garage that
// is the fuel, once.
std::function<bool()> UpgradeUsable(MenuController& menu, int kind) {
    return [&menu, kind] {
        return menu.canClickOnUpgrades && (!GameData::ShowTutorial() || kind == UpgradeIndex(CarUpgrades::Fuel));
    };
}

FocusGroup& Window(GameObject& object, int priority) {
    auto& group = object.AddComponent<FocusGroup>();
    group.priority = priority;
    return group;
}

void Blocker(UIImage* fader, int priority) {
    if (fader) Window(fader->Object(), priority);
}

// The garage itself: the eight upgrades, play, map and settings. The tutorial lets only its own steps in.
FocusGroup& AddGarage(GameObject& barCanvas, MenuController& menu, const FocusButtons& keys) {
    FocusGroup& garage = Window(barCanvas, kGaragePriority);
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind)
        garage.AddButton(ButtonOf(menu.upgradeUIObjects[size_t(kind)]), UpgradeUsable(menu, kind));
    garage.AddButton(keys.play, [&menu] { return menu.canClickOnPlay; });
    auto outsideTutorial = [] { return !GameData::ShowTutorial(); };
    garage.AddButton(keys.map, outsideTutorial);
    garage.AddButton(keys.settings, outsideTutorial);
    garage.SetDefaultButton(keys.play);
    garage.SetBackAction([&menu] { menu.BackPressed(); });
    return garage;
}

// The upgrade window with the upgrade buttons under it: moving along them switches the kind as a tap does.
void AddUpgradeWindow(MenuController& menu, const FocusButtons& keys, FocusGroup& garage) {
    if (!menu.upgradeInfoWindow) return;
    FocusGroup& window = Window(menu.upgradeInfoWindow->Object(), kUpgradeWindowPriority);
    UIButton* buy = menu.upgradeWindowBuyButton;
    window.AddButton(buy);
    window.AddButton(keys.upgradeClose, [&menu] { return menu.canCloseBuyWindow; });
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind)
        window.AddButton(ButtonOf(menu.upgradeUIObjects[size_t(kind)]), UpgradeUsable(menu, kind));
    // Buy when it can be bought, else the kind on show, so that the player can look further along.
    window.SetDefaultButton([&menu, buy]() -> UIButton* {
        if (buy && buy->Interactable()) return buy;
        const int shown = menu.prevUgradeIdx;
        return shown >= 0 && shown < kCarUpgradeKinds ? ButtonOf(menu.upgradeUIObjects[size_t(shown)]) : nullptr;
    });
    window.SetFocusMovedAction([&menu, &garage](UIButton& button) {
        for (UpgradeUIObject* upgrade : menu.upgradeUIObjects)
            if (upgrade && ButtonOf(upgrade) == &button) {
                garage.Focus(&button);  // the garage finds its focus there when the window goes
                if (upgrade->upgradeIndex != menu.prevUgradeIdx) upgrade->OnClick();
            }
    });
    window.SetBackAction([&menu] { menu.CloseActualWindow(); });
    window.SetOpenWhen(FocusGroup::RestingAt(*menu.upgradeInfoWindow, {0.0f, MenuController::kWindowInY}));
}

void AddWindows(MenuController& menu, const FocusButtons& keys) {
    if (menu.settingsWindow) {
        FocusGroup& settings = Window(menu.settingsWindow->Object(), kSettingsPriority);
        settings.SetButtons(keys.settingsWindow);
        // Opened from the garage it starts at the top; back from the controls page, where the player left.
        auto fromControls = std::make_shared<bool>(false);
        if (keys.settings) keys.settings->AddListener([fromControls] { *fromControls = false; });
        if (keys.controls) keys.controls->AddListener([fromControls] { *fromControls = true; });
        UIButton* first = keys.settingsWindow.empty() ? nullptr : keys.settingsWindow.front();
        UIButton* controls = keys.controls;
        settings.SetDefaultButton([fromControls, first, controls] { return *fromControls ? controls : first; });
        settings.SetBackAction([&menu] { menu.CloseActualWindow(); });
        settings.SetOpenWhen(FocusGroup::RestingAt(*menu.settingsWindow, {0.0f, 0.0f}));
    }
    if (menu.controlsWindow) {
        FocusGroup& controls = Window(menu.controlsWindow->Object(), kControlsPriority);
        controls.SetButtons(keys.controlsWindow);
        if (!keys.controlsWindow.empty()) controls.SetDefaultButton(keys.controlsWindow.front());
        controls.SetBackAction([&menu] { menu.CloseActualWindow(); });
        controls.SetOpenWhen(FocusGroup::RestingAt(*menu.controlsWindow, {0.0f, 0.0f}));
    }
    if (menu.quitWindow) {
        FocusGroup& quit = Window(menu.quitWindow->Object(), kQuitPriority);
        quit.SetButtons({keys.quitYes, keys.quitNo});
        quit.SetDefaultButton(keys.quitNo);  // the safe answer
        UIButton* no = keys.quitNo;
        quit.SetBackAction([no] { no->Click(); });
        quit.SetOpenWhen(FocusGroup::RestingAt(*menu.quitWindow, {0.0f, 0.0f}));
    }
    if (menu.gameFinishedWindow) {
        FocusGroup& finished = Window(menu.gameFinishedWindow->Object(), kGameFinishedPriority);
        finished.SetButtons({keys.finishedToMap, keys.finishedClose});
        finished.SetDefaultButton(keys.finishedToMap);
        finished.SetBackAction([&menu] { menu.CloseActualWindow(); });
        finished.SetOpenWhen(FocusGroup::RestingAt(*menu.gameFinishedWindow, {0.0f, 0.0f}));
    }
    if (menu.tutorialLevelFinishedImg && menu.tutorialGarageBtn) {
        FocusGroup& picture = Window(*menu.tutorialLevelFinishedImg, kTutorialPicturePriority);
        picture.SetButtons({menu.tutorialGarageBtn});
        picture.SetDefaultButton(menu.tutorialGarageBtn);
        picture.SetBackAction([&menu] { menu.BackPressed(); });
    }
}

// The map: its garage button, and after the last stage every section's checkpoint, once an opening has
// played out.
void AddMap(MenuController& menu) {
    MapController* map = menu.mapController;
    if (!map || !map->map) return;
    FocusGroup& group = Window(*map->map, kMapPriority);
    group.AddButton(map->mapGarageBtn);
    auto choosable = [map] {
        return GameData::IsGameFinished() && map->mapGarageBtn && map->mapGarageBtn->Interactable();
    };
    std::vector<UIButton*> route;
    for (CheckpointUIObject* point : map->checkpointUIObjects)
        if (point && !point->isStatic && point->button) {
            group.AddButton(point->button, choosable);
            route.push_back(point->button);
        }
    // Left and right walk along the route, however it winds; up is the way out, and down from there
    // leads to where the player stands.
    group.SetNavigation([map, route](UIButton& from, FocusDirection way) -> UIButton* {
        if (&from == map->mapGarageBtn) {
            if (way == FocusDirection::Up) return &from;
            const int s = MapController::SectionIndex(GameData::ActualLevelId(), GameData::ActualSectionId());
            const int r = MapController::RouteIndex(s);
            CheckpointUIObject* here = r >= 0 && r < MapController::kRoutePoints ? map->checkpointUIObjects[size_t(r)]
                                                                                 : nullptr;
            return here && here->button ? here->button : &from;
        }
        const auto at = std::find(route.begin(), route.end(), &from);
        if (at == route.end()) return nullptr;
        switch (way) {
            case FocusDirection::Left: return at == route.begin() ? &from : *(at - 1);
            case FocusDirection::Right: return at + 1 == route.end() ? &from : *(at + 1);
            case FocusDirection::Up: return map->mapGarageBtn;
            case FocusDirection::Down: return &from;
        }
        return nullptr;
    });
    group.SetDefaultButton(map->mapGarageBtn);
    group.SetBackAction([&menu] { menu.BackPressed(); });
}

}  // namespace

void AddFocus(GameObject& barCanvas, MenuController& menu, const FocusButtons& keys) {
    FocusGroup& garage = AddGarage(barCanvas, menu, keys);
    AddUpgradeWindow(menu, keys, garage);
    AddWindows(menu, keys);
    AddMap(menu);
    Blocker(menu.windowFader, kWindowFaderPriority);
    Blocker(menu.menuFader, kMenuFaderPriority);
    Blocker(menu.topFader, kTopFaderPriority);
}

}  // namespace hh::garage
