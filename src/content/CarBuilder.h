#pragma once
#include "content/CarTemplate.h"
#include "core/RunRecording.h"
#include "platform/scene/Prefab.h"

namespace hh {

// Makes the template that builds a whole car: the body with its driving model, the wheels on their
// suspension, the equipment the upgrades switch on, the particle effects and the engine sounds.
Prefab MakeCarPrefab(const CarTemplate& car);

class GhostCar;
class Scene;
// Makes the ghost of a recorded run: the pictures of the car it was driven in, pale and see-through,
// behind the player's car, with no body in the physics world.
GhostCar& BuildGhostCar(Scene& scene, RunRecording run);

class CarLoader;
// Gives the loader the seven car templates: cars 0 to 5 and the tutorial car.
void SetCarTemplates(CarLoader& loader);

}  // namespace hh
