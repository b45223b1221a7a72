#pragma once
#include <memory>

#include "platform/math/Vec2.h"

namespace hh {

// The car of the stage's run as its zombies and barrels meet it. The run controller, which makes the car,
// stands for it while its scene is loaded; before and after a stage there is none.
class RunCar {
public:
    // The run's car, or none once the scene that claimed it is gone.
    static const RunCar* Current() { return alive_.expired() ? nullptr : current_; }

    // The car's main body's velocity, units per second; zero while there is no car.
    virtual Vec2 CarVelocity() const = 0;
    // The car's share of an explosion's push; the whole push while there is no car.
    virtual float CarArmor() const = 0;

protected:
    ~RunCar() = default;
    // Holds the place for as long as `alive` (the implementer's own life token) lives.
    static void Claim(const RunCar* car, std::weak_ptr<bool> alive) {
        current_ = car;
        alive_ = std::move(alive);
    }
    static void Release(const RunCar* car) {
        if (current_ != car) return;
        current_ = nullptr;
        alive_.reset();
    }

private:
    static inline const RunCar* current_ = nullptr;
    static inline std::weak_ptr<bool> alive_;
};

}  // namespace hh
