#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

class Obstacle;
class Rigidbody2D;
class SpriteRenderer;

// One pre-cut fragment of a crate: launched when the crate breaks, gone after three seconds of game time
// or as soon as it leaves the view, whichever comes first. Each fragment is counted at its crate once.
class ObstaclePart : public Behaviour {
public:
    static constexpr float kLifetime = 3.0f;  // seconds of game time a fragment flies at most
    // A fragment flies off with the crate's velocity times a factor drawn between these, spinning at a
    // rate drawn between the last two (degrees per second).
    static constexpr float kMinScatter = 0.85f;
    static constexpr float kMaxScatter = 1.8f;
    static constexpr float kMinSpin = 40.0f;
    static constexpr float kMaxSpin = 70.0f;

    Obstacle* obstacle = nullptr;
    SpriteRenderer* spriteRenderer = nullptr;
    Rigidbody2D* rb2D = nullptr;
    bool removalTimerRunning = false;

    // Launches the fragment with the crate's velocity (z ignored) times a random 0.85 to 1.8, spinning at a
    // random 40 to 70 degrees per second, and starts its removal timer.
    void AddForce(Vec3 relativeVelocity);
    // Counts the fragment as gone at its crate and takes it away.
    void HidePart();
    void DestroyPart() { HidePart(); }

    void Update() override;
    bool WatchesVisibility() const override { return true; }
    void OnBecameInvisible() override;
    // Taken away by anything else while in flight (the collector behind the car): still counted once, so
    // that the crate comes back.
    void OnDisable() override;

private:
    float removalTimeLeft_ = 0.0f;  // seconds of game time
};

}  // namespace hh
