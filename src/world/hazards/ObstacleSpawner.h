#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"

namespace hh {

class GameObject;
class ObstacleId;

// A crate stack waiting for the car: its markers show previews until the car (or an object on the second
// firing layer) enters its trigger; then each marker is replaced, in order, by a real object from the
// stage's pools, and the markers and the spawner disappear for the rest of the scene.
class ObstacleSpawner : public Behaviour {
public:
    std::vector<ObstacleId*> obstacles;  // the markers, in placing order
    bool generateByLevel = true;         // crate kinds from the stage's list, else from createIdxs
    std::vector<int> createIdxs;
    bool isTriggered = false;

    // Preview pictures for the crate markers before the first plank or barrel marker.
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void GenerateCrates();
    // A random crate kind of the stage's list; 0 for a stage outside 1 to 6.
    static int GetCrateSpriteIdx(int levelId);
    // A crate kind for this stack, drawn anew at each call.
    int CrateKind() const;
    // The first run of decimal digits in the name, or -1.
    static int PlankNumber(const std::string& markerName);

private:
    GameObject* TakeObjectFor(const ObstacleId& marker) const;
};

}  // namespace hh
