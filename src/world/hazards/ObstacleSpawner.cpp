/*
 * Swaps a stack's preview markers for pooled objects when the car or the second firing layer
 * enters the trigger. Start puts pictures on the leading crate markers; the trigger then runs
 * GenerateCrates once, which asks TakeObjectFor for a free object per marker, places it and
 * activates it. The pools and the stage's crate kinds come from LevelObjectPooler, and without it
 * the markers vanish with nothing in their place.
 */
#include "world/hazards/ObstacleSpawner.h"

#include <regex>
#include <string>

#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "world/hazards/LevelObjectPooler.h"
#include "world/hazards/ObjectPooler.h"
#include "world/hazards/ObstacleId.h"

namespace hh {
namespace {

// Turns an index outside the list into null, so a bad plank number or crate kind yields no object
// instead of an out-of-range read.
template <class T>
T* Entry(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

int RandomElement(const std::vector<int>& list) {
    // 0 is itself a crate kind, so an empty list means the first kind, not "no crate".
    if (list.empty()) return 0;
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

int ObstacleSpawner::GetCrateSpriteIdx(int levelId) {
    const LevelObjectPooler* pooler = LevelObjectPooler::Instance();
    if (!pooler || levelId < 1 || levelId > 6) return 0;
    return RandomElement(pooler->levelCrateNumbers[static_cast<size_t>(levelId - 1)]);
}

int ObstacleSpawner::CrateKind() const {
    return generateByLevel ? GetCrateSpriteIdx(GameData::ActualLevelId()) : RandomElement(createIdxs);
}

// "plank12b3" gives 12; "plank" gives -1, which TakeObjectFor turns into entry -2 and so into no
// object.
int ObstacleSpawner::PlankNumber(const std::string& markerName) {
    static const std::regex re("\\d+");
    std::smatch match;
    if (!std::regex_search(markerName, match, re)) return -1;
    try {
        return std::stoi(match.str());
    } catch (const std::exception&) {
        return -1;  // more digits than an int holds: no such plank
    }
}

void ObstacleSpawner::Start() {
    const LevelObjectPooler* pooler = LevelObjectPooler::Instance();
    for (ObstacleId* marker : obstacles) {
        if (marker->obstacle != Obstacles::crate) break;
        const int kind = CrateKind();
        if (pooler && marker->obstacleSprite && kind >= 0 && kind < static_cast<int>(pooler->crateSprites.size()))
            marker->obstacleSprite->SetSprite(pooler->crateSprites[static_cast<size_t>(kind)]);
    }
}

void ObstacleSpawner::OnTriggerEnter2D(Collider2D& other) {
    const int layer = other.Object().Layer();
    if ((layer != PhysicsLayers::kSpawnerFirer && layer != PhysicsLayers::kCar) || isTriggered) return;
    isTriggered = true;
    GenerateCrates();
}

GameObject* ObstacleSpawner::TakeObjectFor(const ObstacleId& marker) const {
    const LevelObjectPooler* pooler = LevelObjectPooler::Instance();
    if (!pooler) return nullptr;
    ObjectPooler* pool = nullptr;
    switch (marker.obstacle) {
        case Obstacles::woodPlank: pool = Entry(pooler->woodPlankOPs, PlankNumber(marker.Object().Name()) - 1); break;
        case Obstacles::barrel: pool = Entry(pooler->barrelOPs, GameData::ActualLevelId() > 4 ? 1 : 0); break;
        case Obstacles::crate: pool = Entry(pooler->crateOPs, CrateKind()); break;
    }
    return pool ? pool->GetObject() : nullptr;
}

void ObstacleSpawner::GenerateCrates() {
    for (ObstacleId* marker : obstacles) {
        if (GameObject* object = TakeObjectFor(*marker)) {
            // Placed while still inactive, so it does not appear or collide at its previous spot
            // first.
            object->GetTransform().SetPosition(marker->GetTransform().Position().XY());
            object->GetTransform().SetRotation(marker->GetTransform().Rotation());
            object->SetActive(true);
        }
        // The marker goes even when the pool had nothing free, which leaves a gap in the stack.
        marker->Object().SetActive(false);
    }
    Object().SetActive(false);
}

}  // namespace hh
