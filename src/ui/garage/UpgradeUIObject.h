#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/render/Sprite.h"

namespace hh {

class MenuController;
class RectTransform;
class UIImage;
class UIText;

// One upgrade button of the garage: the kind's icon, one bar per level bought, the next level's price or
// "MAX". A tap selects it and opens (or closes, or switches) the upgrade window of the garage.
class UpgradeUIObject : public Behaviour {
public:
    // Resting heights of a selected and a normal button, canvas units from the top of their bar.
    static constexpr float kSelectedY = -80.0f;
    static constexpr float kNormalY = -140.0f;
    static constexpr float kDimmedAlpha = 0.5f;

    int32_t upgradeIndex = 0;              // CarUpgrades kind
    std::vector<UIImage*> upgradeBarImgs;  // at least as many as the kind's maximum level
    std::array<SpritePtr, 2> barSprites;   // 0 bought, 1 not bought
    UIImage* backgroundImg = nullptr;
    std::array<SpritePtr, 2> backgroundSprites;  // 0 selected, 1 normal
    UIText* upgradePriceText = nullptr;
    RectTransform* rectTransform = nullptr;
    UIImage* glowImg = nullptr;
    MenuController* menuController = nullptr;
    bool isActive = false;

    // Bars and price of the current car's level of this kind; the newest bar pulses when asked.
    void SetUpgradeUIObject(bool animateLastUpgrade);
    // The price reads full when the next level is affordable, dimmed otherwise.
    void SetUpgradePriceColor();
    void ChangeBackground();
    void DeactivateUpgrade();
    void OnClick();
    void BuyAnimation();

private:
    void TweenScale(float to, float seconds, float delay);
};

}  // namespace hh
