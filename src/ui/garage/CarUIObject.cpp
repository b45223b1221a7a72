/*
 * Shows a car with its bought upgrades and plays the animations for new parts and for unlocking.
 * SetCarUIObject sets the whole picture at once from the levels in GameData. The animation calls
 * for turbo, gun and armor do not look at levels: DropIn lets the part fall into place and then
 * has CarDownAnimation bounce the body. The tweens hold raw pointers, which is why each is linked
 * to an alive token.
 */
#include "ui/garage/CarUIObject.h"

#include "audio/MenuMusicController.h"
#include "core/CarUpgrades.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/os/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIImage.h"

namespace hh {
namespace {

int Level(int car, CarUpgrades kind) { return GameData::GetCarUpgradeLevel(car, UpgradeIndex(kind)); }

}  // namespace

void CarUIObject::SetCarUIObject() {
    if (isOnMap) {
        const bool locked = !GameData::IsCarUnlocked(carId);
        if (lockImg) lockImg->Object().SetActive(locked);
        if (sheetImg) sheetImg->Object().SetActive(locked);
    }
    SetCarUIObjectUpdates();
    // AnimateWheels applies the same scale to this car, so the two places must change together.
    if (carId == 5 && Level(carId, CarUpgrades::Wheel) > 0)
        for (UIImage* wheel : wheelImgs) wheel->GetTransform().SetLocalScale(1.1f);
}

void CarUIObject::SetWheels() {
    const int level = Level(carId, CarUpgrades::Wheel);
    // Level 1 uses wheelSprites[0]. At level 0, beyond the list or with an empty sprite, the
    // wheels keep the picture they have.
    if (level <= 0 || level > int(wheelSprites.size()) || !wheelSprites[size_t(level - 1)]) return;
    const SpritePtr& sprite = wheelSprites[size_t(level - 1)];
    for (UIImage* wheel : wheelImgs) {
        wheel->SetSprite(sprite);
        // This car's wheel pictures differ in size; the others keep the size of the default wheel.
        if (carId == 4 && wheel->Rect())
            wheel->Rect()->SetSize({sprite->Rect().w * unitsPerPixel, sprite->Rect().h * unitsPerPixel});
    }
}

void CarUIObject::SetCarUIObjectUpdates() {
    const int armor = Level(carId, CarUpgrades::Armor);
    // The level is a count of plates: at level 2 plates 0 and 1 show and the rest are hidden.
    for (int i = 0; i < int(armors.size()); ++i) armors[size_t(i)]->Object().SetActive(i < armor);
    SetWheels();
    if (turbo) turbo->Object().SetActive(Level(carId, CarUpgrades::Turbo) > 0);
    if (gun) gun->Object().SetActive(Level(carId, CarUpgrades::Gun) > 0);
    // Refreshing a hidden car therefore also makes it visible.
    Object().SetActive(true);
}

void CarUIObject::CarDownAnimation(float delay) {
    // The moves are relative, so a second bounce started during the first would add to its offset.
    // The check also means that plates landing together give one bounce.
    if (!carBody || TweenService::Instance().IsTweening(carBody)) return;
    TweenService& tweens = TweenService::Instance();
    RectTransform* body = carBody;
    auto move = [&tweens, body](Vec2 by, float seconds) {
        return tweens
            .To([body] { return body->AnchoredPosition(); }, [body](Vec2 p) { body->SetAnchoredPosition(p); }, by,
                seconds)
            .SetRelative();
    };
    MenuMusicController* music = menuMusicController;
    // The body moves out by moveAnimationDistance, the sound plays at the far point, and the body
    // springs back by the same distance in three times the time. The two moves cancel, so it ends
    // where it began.
    tweens.NewSequence()
        .Append(move(moveAnimationDistance, animationTime))
        .AppendCallback([music] {
            if (music) music->PlayDrillSound();
        })
        .Append(move(-moveAnimationDistance, 3.0f * animationTime).SetEase(Ease::OutElastic))
        .SetDelay(delay)
        .SetTarget(body)
        .SetLink(AliveToken());
}

void CarUIObject::DropIn(RectTransform* part, float delay) {
    if (!part) return;
    const float rise = 1.2f * float(Screen::Height());
    // The present position is taken as the landing place, so the part must be at rest when this is
    // called. On a screen 1000 high it starts 1200 units above. It is activated only after being
    // moved up, and waits there during the delay.
    const Vec2 rest = part->AnchoredPosition();
    part->SetAnchoredPosition(rest + Vec2{0.0f, rise});
    part->Object().SetActive(true);
    TweenService::Instance()
        .To([part] { return part->AnchoredPosition(); }, [part](Vec2 p) { part->SetAnchoredPosition(p); }, rest, 0.2f)
        .SetDelay(delay)
        .SetTarget(part)
        .SetLink(AliveToken())
        .OnComplete([this] { CarDownAnimation(0.0f); });
}

void CarUIObject::AnimateTurbo(float delay) { DropIn(turbo, delay); }
void CarUIObject::AnimateGun(float delay) { DropIn(gun, delay); }

void CarUIObject::AnimateUgrade(int armorIdx, float delay) {
    if (armorIdx >= 0 && armorIdx < int(armors.size())) DropIn(armors[size_t(armorIdx)], delay);
}

void CarUIObject::AnimateArmor(int lastArmorBoughtIdx, int numberOfUpgradeBought, float delay) {
    // lastArmorBoughtIdx is one past the last new plate: 3 with 2 bought drops plates 1 and 2,
    // both with the same delay. AnimateUgrade ignores indices outside the list.
    for (int i = lastArmorBoughtIdx - numberOfUpgradeBought; i < lastArmorBoughtIdx; ++i) AnimateUgrade(i, delay);
}

void CarUIObject::AnimateWheels(float delay) {
    CarDownAnimation(delay);
    // Real time, like every tween: the garage never changes the time scale.
    TweenService::Instance()
        .DelayedCall(delay + 0.5f * animationTime,
                     [this] {
                         SetWheels();
                         if (carId == 5)
                             for (UIImage* wheel : wheelImgs) wheel->GetTransform().SetLocalScale(1.1f);
                     })
        .SetLink(AliveToken());
}

// Both images fade from 0.15 s to 0.5 s while the lock goes on rising until 0.65 s. They end
// transparent but still active; SetCarUIObject is what switches them off. The sound does not wait
// for the delay.
void CarUIObject::UnlockAnimation() {
    TweenService& tweens = TweenService::Instance();
    constexpr float kWait = 0.15f, kFadeSeconds = 0.35f, kRiseSeconds = 0.5f;
    for (UIImage* image : {sheetImg, lockImg}) {
        if (!image) continue;
        tweens
            .To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); },
                Color{1.0f, 1.0f, 1.0f, 0.0f}, kFadeSeconds)
            .SetDelay(kWait)
            .SetTarget(image)
            .SetLink(image->AliveToken());
    }
    if (RectTransform* lock = lockImg ? lockImg->Rect() : nullptr)
        tweens
            .To([lock] { return lock->AnchoredPosition(); }, [lock](Vec2 p) { lock->SetAnchoredPosition(p); },
                Vec2{0.0f, unlockRise}, kRiseSeconds)
            .SetRelative()
            .SetDelay(kWait)
            .SetTarget(lock)
            .SetLink(lock->AliveToken());
    if (menuMusicController) menuMusicController->PlayKatchingSound();
}

}  // namespace hh
