#pragma once
#include <cstdint>
#include <vector>

namespace hh {

class Rigidbody2D;
class Transform;

// Keeps the world's work where the play is. Before each step, dynamic bodies further than `ahead` in front
// of the focus or `behind` behind it are taken out of the simulation (no motion, no contacts; velocity
// kept) and put back as the focus comes near again. Bodies pinned together by joints go out and come back
// together. A body that has fallen below the floor, or lies at rest far behind, is out for good: nothing can
// reach it there any more. Off until a focus is set.
class ActivationRegion {
public:
    struct Settings {
        const Transform* focus = nullptr;  // the camera or the car; must outlive the region's use
        float ahead = 45.0f;               // world units in front of the focus (+x)
        float behind = 45.0f;              // world units behind it
        float floor = -1.0e9f;             // world height below which a body is lost
    };

    void Configure(const Settings& settings) { settings_ = settings; }
    const Settings& Current() const { return settings_; }
    bool IsActive() const { return settings_.focus != nullptr; }

    // Parks and unparks the bodies for the focus where it is now.
    void Apply(const std::vector<Rigidbody2D*>& bodies);

private:
    Settings settings_;
    std::vector<Rigidbody2D*> group_;  // kept between steps: no allocation per step
    uint32_t pass_ = 0;
};

}  // namespace hh
