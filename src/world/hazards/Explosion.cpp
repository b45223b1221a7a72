/*
 * Sets off a barrel when something hits it hard enough, pushes what stands within a random radius,
 * then switches the object off once its particles have had their time. Enabling the object arms
 * it, a collision draws the blast's strength and runs it, and Update counts down to the
 * switch-off. The armed flag and the countdown flag carry this cycle, and the next enabling starts
 * it afresh.
 */
#include "world/hazards/Explosion.h"

#include "audio/LevelMusicController.h"
#include "camera/CameraShake.h"
#include "core/PhysicsLayers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "world/RunCar.h"

namespace hh {
namespace {

LevelMusicController* Music() { return LevelMusicController::Instance(); }

// The car's share of an explosion's push; the whole push when no car is driving.
float CarArmor() {
    const RunCar* car = RunCar::Current();
    return car ? car->CarArmor() : 1.0f;
}

}  // namespace

void Explosion::OnEnable() {
    explosionImpuls = Random::Range(kTuning.minKnockSpeed, kTuning.maxKnockSpeed);
    layerMask = PhysicsLayers::kExplosionReach;
    if (collider) collider->SetEnabled(true);
    if (rigidBody) rigidBody->SetSimulated(true);
    if (barrelsRenderer) barrelsRenderer->SetEnabled(true);
    doExplosion = true;
    resetting_ = false;
}

void Explosion::OnCollisionEnter2D(const Collision2D& collision) {
    // Cleared by the first blast, so further contacts are ignored while the object stays active
    // for its particles.
    if (!doExplosion) return;
    // Goes off above the drawn speed, or at any speed against the smashing layer: with a threshold
    // of 8, an ordinary hit at exactly 8 does nothing.
    if (collision.relativeVelocity.Length() <= explosionImpuls && collision.OtherLayer() != PhysicsLayers::kSmashing)
        return;
    if (collider) collider->SetEnabled(false);
    if (rigidBody) {
        rigidBody->Sleep();
        rigidBody->SetSimulated(false);
    }
    InitExplosion();
}

void Explosion::InitExplosion() {
    doExplosion = false;
    force = static_cast<float>(Random::Range(kTuning.minForce, kTuning.maxForce));
    radius = Random::Range(kTuning.minRadius, kTuning.maxRadius);
    upliftModifer = Random::Range(kTuning.minUplift, kTuning.maxUplift);
    Explode();
}

bool Explosion::DrawSlowMotion() { return Random::Range(0, 99) < kTuning.slowMotionPercent; }

void Explosion::Explode() {
    // A blast gets slow motion or a camera shake, never both.
    if (DrawSlowMotion()) {
        SlowMotionEffect();
    } else if (CameraShake* shake = CameraShake::Instance()) {
        shake->ShakeCamera();
    }
    if (LevelMusicController* music = Music()) music->PlayExplosionSound();
    if (explosionParticles) explosionParticles->Play();
    for (ParticleSystem* extra : extraParticles) extra->Play();
    // Only the picture goes here; the object must stay active so that Update can run the
    // countdown.
    if (barrelsRenderer) barrelsRenderer->SetEnabled(false);

    const Vec2 centre = GetTransform().Position().XY();
    for (Collider2D* found : Physics2D::OverlapCircleAll(OwnerScene(), centre, radius, layerMask)) {
        GameObject& object = found->Object();
        Rigidbody2D* body = object.GetComponent<Rigidbody2D>();
        // A collider whose own object carries no body is passed over.
        if (!body) continue;
        if (object.Layer() == PhysicsLayers::kCar) {
            // Armor scales the force before the call, so it weakens the sideways push, the spin
            // and the lift alike: at 0.5, a force of 1000 acts as 500.
            AddExplosionForce(*body, force * CarArmor(), radius, upliftModifer);
        } else if (object.Layer() == PhysicsLayers::kZombies) {
            // Not normalised: a zombie twice as far away is pushed twice as hard.
            const Vec2 offset = object.GetTransform().Position().XY() - centre;
            // Zombies are pushed only through the callback; their bodies are not touched here.
            if (hitZombie) hitZombie(object, offset * force);
        } else {
            AddExplosionForce(*body, force, radius, upliftModifer);
        }
    }
    ResetBarrel();
}

void Explosion::AddExplosionForce(Rigidbody2D& body, float explosionForce, float explosionRadius,
                                  float upliftModifier) {
    const Vec3 offset = body.GetTransform().Position() - GetTransform().Position();
    const float length = offset.Length();
    // The unit direction makes the push equally strong at every distance. An offset of (3, 4, 0)
    // with force 100 gives (60, 80); a zero offset gives no push instead of a division by zero.
    const Vec3 direction = length > 0.0f ? offset * (1.0f / length) : Vec3{};
    const Vec2 push = (direction * explosionForce).XY();
    body.AddForce(push, ForceMode2D::Force);
    // Replaces whatever spin the body had rather than adding to it.
    body.SetAngularVelocity(push.Length());
    if (upliftModifer != 0.0f)
        body.AddForce(Vec2{0.0f, 1.0f} * (explosionForce * (1.0f - upliftModifier / explosionRadius)),
                      ForceMode2D::Force);
}

void Explosion::SlowMotionEffect() {
    TweenService& tweens = TweenService::Instance();
    const auto setPitch = [](float pitch) {
        if (LevelMusicController* music = Music()) music->SetPitch(pitch);
    };
    const auto timeScale = [] { return Time::TimeScale(); };
    const auto setTimeScale = [](float scale) { Time::SetTimeScale(scale); };
    const float slow = kTuning.slowPitch, ramp = kTuning.slowRampSeconds, hold = kTuning.slowHoldSeconds;
    // Pitch and time scale fall together, hold, then rise together; both return legs need the same
    // delay to stay in step. The time scale starts from its current value, the pitch always from
    // 1.
    tweens.NewSequence()
        .Append(tweens.FromTo(1.0f, slow, ramp, setPitch))
        .Join(tweens.To<float>(timeScale, setTimeScale, slow, ramp))
        .Append(tweens.FromTo(slow, 1.0f, ramp, setPitch).SetDelay(hold))
        .Join(tweens.To<float>(timeScale, setTimeScale, 1.0f, ramp).SetDelay(hold))
        .SetLink(AliveToken());  // a restart or the result screen ends it with the stage's other tweens
}

void Explosion::ResetBarrel() {
    resetting_ = true;
    // Without particles the countdown starts at zero, so the next Update switches the object off.
    resetTimeLeft_ = explosionParticles ? explosionParticles->settings.duration : 0.0f;
}

void Explosion::Update() {
    if (!resetting_) return;
    resetTimeLeft_ -= Time::DeltaTime();
    if (resetTimeLeft_ <= 0.0f) {
        resetting_ = false;
        Object().SetActive(false);
    }
}

}  // namespace hh
