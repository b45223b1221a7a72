/*
 * Draws one upgrade button of the garage and answers taps on it. Level, limit and price are read
 * from GameData on each redraw, while isActive holds the selection and drives the background
 * sprite, scale and height together. A tap flips isActive, restyles the button and then hands the
 * upgrade index to the MenuController. Tweens are registered under the object they move, which
 * lets a later animation cancel an earlier one by that object.
 */
#include "ui/garage/UpgradeUIObject.h"

#include "core/CarUpgrades.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/MenuController.h"

namespace hh {

// With level 2 of a maximum 5, bars 0 and 1 get the bought sprite, bars 2 to 4 the other one, and
// further bars are hidden. Null bars are skipped.
void UpgradeUIObject::SetUpgradeUIObject(bool animateLastUpgrade) {
    const int car = GameData::ActualCarIndex();
    const int level = GameData::GetCarUpgradeLevel(car, upgradeIndex);
    const int maxLevel = GameData::GetMaxUpdateLevel(upgradeIndex);
    for (int i = 0; i < int(upgradeBarImgs.size()); ++i) {
        UIImage* bar = upgradeBarImgs[size_t(i)];
        if (!bar) continue;
        bar->Object().SetActive(i < maxLevel);
        bar->SetSprite(barSprites[i < level ? 0 : 1]);
    }
    // Level n is drawn by bar n - 1, so level 0 has no bar to pulse and a level beyond the list
    // must not be used as an index.
    if (animateLastUpgrade && level >= 1 && level <= int(upgradeBarImgs.size()) && upgradeBarImgs[size_t(level - 1)]) {
        Transform& bar = upgradeBarImgs[size_t(level - 1)]->GetTransform();
        // A quick second purchase restarts the pulse from the bar's own size.
        TweenService::Instance().Kill(&bar);
        bar.SetLocalScale(1.0f);
        // Two yoyo loops take the scale from 1 to 2 in 0.1 s and back to 1 in another 0.1 s, so
        // the bar ends at its own size.
        TweenService::Instance()
            .To([&bar] { return bar.LocalScale().x; }, [&bar](float s) { bar.SetLocalScale(s); }, 2.0f, 0.1f)
            .SetLoops(2, TweenLoop::Yoyo)
            .SetTarget(&bar)
            .SetLink(bar.Owner().AliveToken());
    }
    if (!upgradePriceText) return;
    // At the top level there is no next price to ask for, so the text is dimmed here directly
    // instead of through SetUpgradePriceColor.
    if (GameData::CanUpgradeCar(car, upgradeIndex)) {
        upgradePriceText->SetText(TextManager::FormatCoins(GameData::GetUpgradePrice(car, upgradeIndex), true));
        SetUpgradePriceColor();
    } else {
        upgradePriceText->SetText("MAX");
        upgradePriceText->SetAlpha(kDimmedAlpha);
    }
}

void UpgradeUIObject::SetUpgradePriceColor() {
    if (!upgradePriceText) return;
    const int car = GameData::ActualCarIndex();
    // The order of the two tests matters: the price is looked up only when a next level exists.
    const bool affordable = GameData::CanUpgradeCar(car, upgradeIndex) &&
                            CoinManager::IsEnoughtCoinsToBuy(GameData::GetUpgradePrice(car, upgradeIndex));
    upgradePriceText->SetAlpha(affordable ? 1.0f : kDimmedAlpha);
}

void UpgradeUIObject::TweenScale(float to, float seconds, float delay) {
    Transform& t = GetTransform();
    TweenService::Instance()
        .To([&t] { return t.LocalScale().x; }, [&t](float s) { t.SetLocalScale(s); }, to, seconds)
        .SetDelay(delay)
        .SetTarget(&t)
        .SetLink(AliveToken());
}

// Reads isActive, so callers change the flag first. Only the height slides; the x target is the
// button's current x.
void UpgradeUIObject::ChangeBackground() {
    if (backgroundImg) backgroundImg->SetSprite(backgroundSprites[isActive ? 0 : 1]);
    TweenScale(isActive ? 1.2f : 1.0f, 0.2f, 0.0f);
    if (!rectTransform) return;
    RectTransform* rect = rectTransform;
    TweenService::Instance()
        .To([rect] { return rect->AnchoredPosition(); }, [rect](Vec2 p) { rect->SetAnchoredPosition(p); },
            Vec2{rect->AnchoredPosition().x, isActive ? kSelectedY : kNormalY}, 0.2f)
        .SetTarget(rect)
        .SetLink(AliveToken());
}

// An unselected button returns early, so deselecting it again starts no new tweens.
void UpgradeUIObject::DeactivateUpgrade() {
    if (!isActive) return;
    isActive = false;
    ChangeBackground();
}

void UpgradeUIObject::OnClick() {
    MenuController* menu = menuController;
    if (!menu) return;
    // During the tutorial only the fuel button gets past the checks below.
    const bool fuel = upgradeIndex == UpgradeIndex(CarUpgrades::Fuel);
    if (menu->WindowOrPlayButtonMoving() || (GameData::ShowTutorial() && !fuel) || !menu->canClickOnUpgrades) return;
    if (menu->musicController) menu->musicController->PlayClickSound();
    if (GameData::ShowTutorial()) {
        // The tutorial lets the player pick the fuel once; nothing else in this visit.
        menu->canClickOnUpgrades = false;
        if (menu->upgradeTutorialArrowsParenth) menu->upgradeTutorialArrowsParenth->SetActive(false);
    }
    // Flag and look change before the menu is told, so the menu finds this button already in its
    // new state.
    isActive = !isActive;
    ChangeBackground();
    menu->UpgradeUIObjPressed(upgradeIndex);
}

// Cancels running scale and slide tweens so they can't fight the bump: up to 1.3 in 0.1 s, then,
// delayed by that same 0.1 s, down to 1.2, the scale of a selected button.
void UpgradeUIObject::BuyAnimation() {
    TweenService::Instance().Kill(&GetTransform());
    if (rectTransform) TweenService::Instance().Kill(rectTransform);
    TweenScale(1.3f, 0.1f, 0.0f);
    TweenScale(1.2f, 0.1f, 0.1f);
    if (!glowImg) return;
    UIImage* glow = glowImg;
    TweenService::Instance().Kill(glow);
    glow->Object().SetActive(true);
    // The glow rises to alpha 0.5 and falls to 0 in 0.2 s altogether. Its object stays active
    // afterwards, merely transparent.
    TweenService::Instance()
        .NewSequence()
        .Append(TweenService::Instance().To([glow] { return glow->Alpha(); }, [glow](float a) { glow->SetAlpha(a); },
                                            0.5f, 0.1f))
        .Append(TweenService::Instance().To([glow] { return glow->Alpha(); }, [glow](float a) { glow->SetAlpha(a); },
                                            0.0f, 0.1f))
        .SetTarget(glow)
        .SetLink(glow->AliveToken());
}

}  // namespace hh
