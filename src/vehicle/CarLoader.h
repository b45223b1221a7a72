#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SingleInstance.h"

namespace hh {

// Makes the run's car from the template of the selected car, or of the tutorial car while the tutorial is on.
class CarLoader : public Behaviour {
public:
    Prefab car1, car2, car3, car4, car5, car6;
    Prefab tutorialCar;

    static CarLoader* Instance() { return SingleInstance<CarLoader>::Get(); }

    void Awake() override { SingleInstance<CarLoader>::Claim(this); }
    void OnDestroy() override { SingleInstance<CarLoader>::Release(this); }

    // A new copy of the chosen template in this loader's scene, at the template's own position.
    GameObject* GetCar();
    const Prefab& ChosenTemplate() const;
};

}  // namespace hh
