#pragma once

namespace hh {

// The tutorial's pulsing "hold" hints over the touch buttons.
enum class DrivingHint { Gas, TurnLeft, TurnRight, Turbo };

// Shows the tutorial's hints as the car asks for them; the stage's interface implements it.
class DrivingHints {
public:
    // Pulses until hidden; asking again while it pulses changes nothing.
    virtual void ShowHint(DrivingHint hint) = 0;
    virtual void HideHint(DrivingHint hint) = 0;
    virtual bool HintShown(DrivingHint hint) const = 0;

protected:
    ~DrivingHints() = default;
};

}  // namespace hh
