/*
 * Gives the tutorial car precedence over the selected index, sends index 5 and any unlisted one to
 * the sixth template, and yields null when the chosen template is unset.
 */
#include "vehicle/CarLoader.h"

#include "core/GameData.h"

namespace hh {

const Prefab& CarLoader::ChosenTemplate() const {
    if (GameData::ShowTutorial()) return tutorialCar;
    switch (GameData::ActualCarIndex()) {
        case 0: return car1;
        case 1: return car2;
        case 2: return car3;
        case 3: return car4;
        case 4: return car5;
        default: return car6;
    }
}

GameObject* CarLoader::GetCar() {
    const Prefab& chosen = ChosenTemplate();
    if (!chosen) return nullptr;
    return &chosen.Instantiate(OwnerScene());
}

}  // namespace hh
