/*
 * Hits the boss with the car's push and the boss coin value, changing its skin, and wakes it with
 * its initial animation and a roar.
 */
#include "world/zombies/BossZombie.h"

#include "platform/anim/SkeletonRenderer.h"

namespace hh {

void BossZombie::HitZombie() {
    // Once the boss is limp, further contacts neither hit it again nor draw another skin.
    if (ragdollApplied) return;
    Hit(CarPush(), CoinManager::bossZombieCoins);
    SetRandomSkin();
}

void BossZombie::OnWake() {
    WakeBody();
    if (skeletonAnimation) {
        const SkeletonData& data = skeletonAnimation->GetSkeleton().Data();
        if (data.FindAnimation(initialAnimation)) skeletonAnimation->State().SetAnimation(data, initialAnimation);
    }
    Roar();
    animationEnabled = true;
}

}  // namespace hh
