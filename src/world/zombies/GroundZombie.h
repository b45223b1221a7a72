#pragma once
#include <string>

#include "platform/scene/Routine.h"
#include "platform/math/Vec2.h"
#include "world/zombies/Zombie.h"

namespace hh {

// The zombies that stand on the road: asleep until the camera first sees them, then standing, walking or
// running to the left (chosen by the animation they start with), falling over when they tip too far, and
// put away once they leave the view dead.
class GroundZombie : public Zombie {
public:
    enum class Move { None, Idle, Run, Walk, SteppedWalk };

    std::string initialAnimation;  // the animation it starts with; picks its movement
    float walkSpeed = 1.0f;        // leftward target speed, units per second
    float runSpeed = 1.0f;
    bool canMove = false;  // the stepped walk advances only while set (a foot on the ground)
    bool roarSoundPlayed = false;
    Vec3 m_Velocity;  // the velocity smoothing's carried rate of change

    void StartMove();
    void StopAnimation();
    Move Movement() const { return move_; }

    void HitZombie() override { Hit(CarPush(), Coins()); }
    void HitZombie(Vec2 force) override { Hit(force, Coins()); }

    void Start() override;
    bool WatchesVisibility() const override { return true; }
    // Wakes when seen: a small zombie comes back to life each time it is seen alive again; the others only once.
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    struct Kind {
        int coins;
        float weightCoef;
        float centreOfMassDrop;  // units down from the shapes' centre
        bool ownSkinChoice;      // the small zombie's plain skin pick
        bool wakesEveryTime;     // the small zombie resumes each time it is seen
    };
    virtual Kind GetKind() const = 0;
    // The movement an initial animation name gives this kind (names are case-sensitive).
    virtual Move MoveFor(const std::string& animation) const = 0;
    int Coins() const { return GetKind().coins; }
    void StopMoving() override { StopAnimation(); }
    void OnAnimationEvent(const std::string& name) override;

private:
    Routine IdleRoutine();
    Routine RunRoutine(float speed, bool stepped);
    // Plays an animation looping, by its name or the plain name the body has for it.
    void PlayLooping(const std::string& name);
    bool TiltedOver() const;
    bool HasEvent(const std::string& name) const;
    void Wake();

    Move move_ = Move::None;
    RoutineHandle moveZombie;
};

}  // namespace hh
