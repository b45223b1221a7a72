#pragma once
#include <memory>
#include <vector>

#include "platform/physics/ActivationRegion.h"
#include "platform/scene/Scene.h"
#include "platform/math/Vec2.h"

class b2Body;
class b2World;

namespace hh {

class Rigidbody2D;
class Collider2D;
class Joint2D;

// The 2D physics world of one scene (a Box2D world). Bodies, colliders and joints register themselves when
// they are enabled. Each fixed step: transforms the game moved are pushed into the bodies, the world steps,
// the bodies' poses are written back to their transforms, then the contacts and trigger entries of the step
// are dispatched to the behaviours. Nothing is dispatched from inside the step, so handlers may change
// bodies, deactivate objects and create new ones. With an activation region set, bodies far from its
// focus sit out the steps until it nears.
class PhysicsWorld2D : public SceneService {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D() override;

    // The loop's physics hook: steps the scene's world, if it has one, by Time::FixedDeltaTime().
    static void StepScene(Scene& scene);
    // Places every interpolating body's transform between its last two steps (alpha 0 = previous, 1 = last)
    // for a frame drawn between steps. The next step starts from the simulated pose again.
    static void InterpolateScene(Scene& scene, float alpha);

    // The layer matrix changed: pairs already met or rejected are judged again before the next step (once,
    // however many pairs of layers changed: a stage sets a layer against all 32 others).
    static void RefilterEveryWorld();

    void Step(float dtSeconds);
    void Interpolate(float alpha);

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);  // world units per second squared; (0, -9.81) at creation
    Scene& OwnerScene() const { return scene_; }
    // True while Box2D is inside its step (no body may be created or destroyed then).
    bool IsLocked() const;
    int BodyCount() const;
    int ContactCount() const;

    // Where bodies take part in the steps (the stage builder follows the camera with it).
    ActivationRegion& Region() { return region_; }

    // Engine layer only.
    b2World& World();
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    // A fixed body for joints that have no connected body.
    b2Body& GroundBody();
    // Wakes the sleeping bodies near the body's shapes (Box2D only updates contacts that have a moving side).
    void WakeBodiesTouching(b2Body& body);
    // Makes every registered joint whose two bodies are now in the world.
    void CreatePendingJoints();

private:
    struct Impl;
    void PushMovedTransforms();
    void Refilter();
    void WriteBackTransforms();
    void DispatchEvents();

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    ActivationRegion region_;
    bool refilterDue_ = false;
    // Kept between steps, so that a step allocates nothing once they have grown.
    std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;
};

}  // namespace hh
