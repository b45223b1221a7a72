/*
 * Drives walking, running and standing zombies from first sight to removal. Start turns the
 * initial animation into a move and sets up grip, balance, mass and skin; coming into view wakes
 * the body, and StartMove runs the matching routine, which for a moving zombie sets the velocity
 * frame by frame until it tips over and is killed. Leaving the view stops that routine and puts a
 * dead or limp zombie away. moveZombie, canMove and the body's simulated flag are the state these
 * steps share.
 */
#include "world/zombies/GroundZombie.h"

#include <cmath>

#include "audio/LevelMusicController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Ragdoll.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/Time.h"

namespace hh {

void GroundZombie::Start() {
    move_ = MoveFor(initialAnimation);
    const Kind kind = GetKind();
    if (move_ == Move::Idle && _rigidbody2D) {
        // Standing zombies grip the road.
        for (Collider2D* c : colliders) c->SetMaterial({kTuning.standingGrip, 0.0f});
    }
    if (_rigidbody2D) {
        const Vec2 c = _rigidbody2D->CenterOfMass();
        // Lowering the centre of mass makes the body harder to tip, which matters because tipping
        // over kills it in RunRoutine.
        _rigidbody2D->SetCenterOfMass({c.x, c.y - kind.centreOfMassDrop});
    }
    SetMainMass(kind.weightCoef);
    if (kind.ownSkinChoice) {
        if (setRandomSkin && skeletonAnimation) {
            const int skin = PickSkin();
            if (skin >= 0)
                skeletonAnimation->GetSkeleton().SetSkin(skeletonAnimation->GetSkeleton().Data().Skins()[skin]);
        }
    } else {
        SetRandomSkin();
    }
}

void GroundZombie::StartMove() {
    if (isZombieDead || move_ == Move::None) return;
    if (!moveZombie) {
        switch (move_) {
            case Move::Idle: moveZombie = StartRoutine(IdleRoutine()); break;
            case Move::Run: moveZombie = StartRoutine(RunRoutine(runSpeed, false)); break;
            case Move::Walk: moveZombie = StartRoutine(RunRoutine(walkSpeed, false)); break;
            case Move::SteppedWalk: moveZombie = StartRoutine(RunRoutine(walkSpeed, true)); break;
            case Move::None: break;
        }
    } else {
        // StopAnimation keeps the handle, so a zombie seen again restarts its existing routine
        // instead of creating a second one.
        StartRoutine(moveZombie);
    }
}

void GroundZombie::StopAnimation() {
    if (moveZombie) StopRoutine(moveZombie);
}

void GroundZombie::PlayLooping(const std::string& name) {
    if (!skeletonAnimation) return;
    const SkeletonData& data = skeletonAnimation->GetSkeleton().Data();
    std::string plain = name;
    // A skeleton without "run2" but with "run" plays "run"; if the fallback is missing too, the
    // current animation stays.
    if (!data.FindAnimation(name)) {
        if (name == "Run" || name == "run2") plain = "run";
        else if (name == "Stand") plain = "idle";
    }
    if (data.FindAnimation(plain)) skeletonAnimation->State().Play(data, plain);
}

Routine GroundZombie::IdleRoutine() {
    canMove = false;
    PlayLooping(initialAnimation);
    co_await WaitForFrame{};
}

Routine GroundZombie::RunRoutine(float speed, bool stepped) {
    canMove = false;
    // Must follow PlayLooping, as HasEvent looks only at the animation now playing.
    PlayLooping(initialAnimation);
    // A walk drawn without the foot-down events keeps going instead of standing for ever.
    if (stepped && !HasEvent("nohadole")) canMove = true;
    while (true) {
        if (!_rigidbody2D) co_return;
        // Negative x is forward: at speed 3 with v.x at -2, the damping aims for (-3, -2).
        // m_Velocity carries the damping's state between frames.
        const Vec2 v = _rigidbody2D->Velocity();
        if (stepped && !canMove) {
            // Cancels falling speed as well, so a stepping zombie stands still until the next
            // foot-down event.
            _rigidbody2D->SetVelocity({0.0f, 0.0f});
        } else {
            // The target's vertical part is the current horizontal speed: it presses the zombie to the road.
            const Vec3 next = SmoothDamp::Step(Vec3{v.x, v.y, 0.0f}, Vec3{-speed, v.x, 0.0f}, m_Velocity,
                                               kTuning.walkSmoothSeconds, Time::DeltaTime());
            _rigidbody2D->SetVelocity({next.x, next.y});
        }
        if (TiltedOver()) {
            StopAnimation();
            _rigidbody2D->SetSimulated(false);
            KillZombie();
            co_return;
        }
        co_await WaitForFrame{};
    }
}

bool GroundZombie::HasEvent(const std::string& name) const {
    const AnimationData* a = skeletonAnimation ? skeletonAnimation->State().Current() : nullptr;
    if (!a) return false;
    for (const SkeletonEvent& e : a->events)
        if (e.name == name) return true;
    return false;
}

bool GroundZombie::TiltedOver() const {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below, while 450 becomes 90; the
    // limits can then be compared within 0 to 360.
    float r = std::fmod(GetTransform().Rotation(), 360.0f);
    if (r < 0.0f) r += 360.0f;
    // The body's angle comes back through radians: a zombie laid at exactly 100 degrees reads 99.99999.
    r = std::round(r * 1000.0f) / 1000.0f;
    return r > kTuning.tippedFromAngle && r < kTuning.tippedToAngle;
}

void GroundZombie::OnAnimationEvent(const std::string& name) {
    if (name == "nohadole") canMove = true;
    else if (name == "nohahore") canMove = false;
}

void GroundZombie::Wake() {
    if (skeletonRagdoll) skeletonRagdoll->SetEnabled(true);
    for (Collider2D* c : colliders) c->SetEnabled(true);
    if (_rigidbody2D) _rigidbody2D->SetSimulated(true);
    if (!roarSoundPlayed) {
        roarSoundPlayed = true;
        if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayZombieRoarSound();
    }
}

void GroundZombie::OnBecameVisible() {
    // RunRoutine also switches simulation off when a zombie tips over, so dormant alone does not
    // mean "not yet woken"; ragdollApplied rules out the limp ones.
    const bool dormant = _rigidbody2D && !_rigidbody2D->Simulated();
    // These kinds restart their move on each appearance while alive; the others do so only on an
    // appearance that wakes them.
    if (GetKind().wakesEveryTime) {
        if (dormant && !ragdollApplied) {
            Wake();
            animationEnabled = true;
        }
        if (!isZombieDead) StartMove();
        return;
    }
    if (!dormant || ragdollApplied) return;
    Wake();
    if (!isZombieDead) StartMove();
    animationEnabled = true;
}

void GroundZombie::OnBecameInvisible() {
    StopAnimation();
    // Waits until the zombie is out of view, so a fallen body does not vanish on screen.
    if (isZombieDead || ragdollApplied) Object().SetActive(false);
}

}  // namespace hh
