#include "flow/Autoplay.h"

#include <string>

#include "core/CarUpgrades.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIButton.h"
#include "ui/garage/MapController.h"
#include "ui/garage/MenuController.h"
#include "ui/garage/UpgradeUIObject.h"

namespace hh {
namespace {

const char* const kKindNames[kCarUpgradeKinds] = {"Turbo", "Wheel",  "Armor",  "Gun",
                                                  "Fuel",  "Weight", "Engine", "Transmission"};

bool Shown(const GameObject* object) { return object && object->ActiveInHierarchy(); }

// A press as a player's finger makes it: only on a button that is on screen and usable.
bool Press(UIButton* button) {
    if (!button || !button->Object().ActiveInHierarchy() || !button->Interactable()) return false;
    button->Click();
    return true;
}

}  // namespace

UIButton* Autoplay::UpgradeButton(const MenuController& menu, int kind) {
    if (kind < 0 || kind >= kCarUpgradeKinds) return nullptr;
    const UpgradeUIObject* upgrade = menu.upgradeUIObjects[size_t(kind)];
    return upgrade ? upgrade->Object().GetComponent<UIButton>() : nullptr;
}

int Autoplay::NextPurchase() {
    const int car = GameData::ActualCarIndex();
    int best = -1, bestPrice = 0;
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind) {
        if (GameData::ShowTutorial() && kind != UpgradeIndex(CarUpgrades::Fuel)) continue;
        if (!GameData::CanUpgradeCar(car, kind)) continue;
        const int price = GameData::GetUpgradePrice(car, kind);
        if (!CoinManager::IsEnoughtCoinsToBuy(price)) continue;
        if (best < 0 || price < bestPrice) {
            best = kind;
            bestPrice = price;
        }
    }
    return best;
}

void Autoplay::Update() {
    MenuController* menu = MenuController::Instance();
    if (menu != menu_) {
        // A new garage visit (or none): start again once it has faded in.
        menu_ = menu;
        played_ = false;
        wait_ = settleSeconds;
    }
    if (!menu || played_ || quitting_) return;
    wait_ -= Time::UnscaledDeltaTime();
    if (wait_ > 0.0f) return;
    if (GameData::IsGameFinished()) {
        if (!GameFinishedSeen(*menu)) return;
        quitting_ = true;
        Log::Info("autoplay: game finished");
        Device::RequestQuit();
        return;
    }
    if (CloseWindowInFront(*menu) || ShopOrPlay(*menu)) wait_ = reactionTime;
}

// The one place that knows the windows which can stand in front of the garage, and the press that closes
// each: the stage map by its garage button (MenuController::MapOut), once its animation has let go of it.
bool Autoplay::CloseWindowInFront(MenuController& menu) {
    MapController* map = menu.mapController;
    if (!map || !map->IsShown()) return false;
    Press(map->mapGarageBtn);
    return true;
}

// The game is over for the bot once the map has driven to the end of the route and the game-finished
// window is up, or at once when that was seen on an earlier visit.
bool Autoplay::GameFinishedSeen(const MenuController& menu) {
    if (Shown(menu.gameFinishedWindow ? &menu.gameFinishedWindow->Object() : nullptr)) return true;
    const MapController* map = menu.mapController;
    const bool mapAnimating = map && map->IsShown() && map->mapGarageBtn && !map->mapGarageBtn->Interactable();
    return !mapAnimating && !menu.WindowOrPlayButtonMoving();
}

bool Autoplay::ShopOrPlay(MenuController& menu) {
    if (menu.WindowOrPlayButtonMoving()) return true;
    // The tutorial garage: the picture over it goes first, with its garage button.
    if (Shown(menu.tutorialLevelFinishedImg)) {
        if (Press(menu.tutorialGarageBtn)) wait_ = 2.5f;
        return true;
    }
    const int next = NextPurchase();
    if (menu.IsUpgradeWindowShown()) {
        const int shown = menu.prevUgradeIdx;
        if (next == shown && menu.upgradeWindowBuyButton && menu.upgradeWindowBuyButton->Interactable()) {
            Buy(menu);
            return true;
        }
        // Another kind switches the window to it; the same kind's button again closes it. Where the
        // buttons do not react (the tutorial's purchase), the window closes by itself.
        return !menu.canClickOnUpgrades || Press(UpgradeButton(menu, next >= 0 ? next : shown));
    }
    if (next >= 0 && menu.canClickOnUpgrades) return Press(UpgradeButton(menu, next));
    played_ = Press(menu.playButton ? menu.playButton->Object().GetComponent<UIButton>() : nullptr);
    return played_;
}

void Autoplay::Buy(MenuController& menu) {
    const int car = GameData::ActualCarIndex();
    const int kind = menu.prevUgradeIdx;
    const int before = GameData::GetCarUpgradeLevel(car, kind);
    const int price = menu.actualUpgradePrice;
    Press(menu.upgradeWindowBuyButton);
    const int after = GameData::GetCarUpgradeLevel(car, kind);
    if (after == before) return;
    Log::Info(std::string("autoplay: bought kind=") + kKindNames[kind] + " level=" + std::to_string(after) +
              " price=" + std::to_string(price) + " car=" + std::to_string(car) +
              " balance=" + std::to_string(CoinManager::Coins()));
}

}  // namespace hh
