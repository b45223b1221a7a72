#pragma once

namespace hh {

class CarController;
class Transform;

// The run a car drives in, as the car, its gun, the best run's ghost, the bot and the stage's interface
// meet it: what they tell it and what they read of it. The run controller implements it; the scene
// builder and the run controller hand it to each of them.
class CarRun {
public:
    // Told by the car and its gun.
    virtual void StartTimer() = 0;  // the first gas press
    virtual void GameLost() = 0;    // the car stayed too slow for too long
    virtual void ShowNoFuelText() = 0;
    virtual void ShowNoTurboText() = 0;
    virtual void ShowTooSlowText() = 0;
    virtual void HideTooSlowText() = 0;
    virtual void UpdateBulletCounter(int bullets) = 0;

    // The car of the run; none before the run controller has made it.
    virtual CarController* Car() const = 0;
    // Seconds of game time since the first gas press; 0 before it.
    virtual float RunTime() const = 0;
    // Where the section starts and ends; none in a scene that lacks them.
    virtual const Transform* SectionStart() const = 0;
    virtual const Transform* SectionEnd() const = 0;

protected:
    ~CarRun() = default;
};

}  // namespace hh
