#pragma once
#include <array>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/SingleInstance.h"
#include "platform/render/Sprite.h"

namespace hh {

class ObjectPooler;

// The stage's pools of crates, planks and barrels, and the crate kinds each stage may use. A crate kind is
// an index into crateSprites and crateOPs.
class LevelObjectPooler : public Behaviour {
public:
    static LevelObjectPooler* Instance() { return SingleInstance<LevelObjectPooler>::Get(); }

    std::vector<SpritePtr> crateSprites;                // preview picture per crate kind
    std::vector<ObjectPooler*> crateOPs;                // pool per crate kind
    std::vector<ObjectPooler*> woodPlankOPs;            // plank number n uses entry n - 1
    std::vector<ObjectPooler*> barrelOPs;               // 0: stages 1 to 4; 1: stage 5 and later
    std::array<std::vector<int>, 6> levelCrateNumbers;  // crate kinds allowed in stages 1 to 6

    void Awake() override { SingleInstance<LevelObjectPooler>::Claim(this); }
    void OnDestroy() override { SingleInstance<LevelObjectPooler>::Release(this); }
};

}  // namespace hh
