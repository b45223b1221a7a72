#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/math/Vec2.h"

namespace hh {

class MenuMusicController;
class RectTransform;
class UIImage;

// A flat picture of one car built from its parts (body, armour plates, wheels, turbo, roof gun) that shows
// exactly what the car has bought, and plays the short animations of a purchase: a new part drops in from
// above the screen, the body dips and springs back with a drilling sound. On the stage map a locked car
// sits under a sheet with a lock on it, which open when the car is unlocked.
class CarUIObject : public Behaviour {
public:
    int32_t carId = 0;
    RectTransform* carBody = nullptr;          // moved by the bounce; the body's parts ride on it
    Vec2 moveAnimationDistance{0.0f, -14.0f};  // canvas units, the dip of the bounce
    float animationTime = 0.5f;                // seconds of the dip
    std::vector<RectTransform*> armors;        // plate i shows from Armor level i + 1
    std::vector<UIImage*> wheelImgs;
    std::vector<SpritePtr> wheelSprites;  // wheel picture for Wheel level 1, 2, 3
    RectTransform* turbo = nullptr;
    RectTransform* gun = nullptr;
    float unitsPerPixel = 1.0f;  // canvas units per sprite pixel, for wheels shown at their own size
    MenuMusicController* menuMusicController = nullptr;
    bool isOnMap = false;
    UIImage* lockImg = nullptr;  // map displays: shown with the sheet while the car is locked
    UIImage* sheetImg = nullptr;
    float unlockRise = 80.0f;  // canvas units the lock flies up when it opens

    void SetCarUIObject();
    void SetCarUIObjectUpdates();
    void CarDownAnimation(float delay);
    void AnimateTurbo(float delay);
    void AnimateGun(float delay);
    void AnimateUgrade(int armorIdx, float delay);
    // Drops the plates bought since the upgrade window opened, all after the same delay.
    void AnimateArmor(int lastArmorBoughtIdx, int numberOfUpgradeBought, float delay);
    void AnimateWheels(float delay);
    // The lock opens: it rises and fades away with the sheet; both stay switched on, only invisible.
    void UnlockAnimation();

private:
    void DropIn(RectTransform* part, float delay);
    void SetWheels();
};

}  // namespace hh
