#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace hh {

class Collider2D;
struct Collision2D;

// A piece of game logic on an object. The loop calls each hook at a fixed moment of the frame
// (see GameLoop): fixed steps, Update, routines, LateUpdate, visibility, render, end-of-frame routines.
class Behaviour : public Component {
public:
    // Before the first FixedUpdate/Update in which the behaviour is active and enabled.
    virtual void Start() {}
    // Each physics step (fixed, scaled time). The three per-frame hooks of this class note that they do nothing,
    // so that the loop passes a behaviour by once it has found one of them not overridden (most behaviours
    // override one at most, and a pass looks at every behaviour of the scene).
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    // After every Update and routine step of the frame.
    virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    // After the physics step in which a body of this object (or a collider on it) started touching another.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    // After the physics step in which another collider entered a trigger collider of this object (or this
    // object's collider entered a trigger).
    virtual void OnTriggerEnter2D(Collider2D&) {}
    // A renderer of this object came into / left the camera's view. Only for behaviours that say they watch:
    // the renderers of objects nobody watches skip the test every frame.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual bool WatchesVisibility() const { return false; }
    // The object was tapped (a click or touch released over it).
    virtual void OnTap() {}
    // The window gained (true) or lost (false) the input focus.
    virtual void OnApplicationFocus(bool) {}
    // The screen changed size (a window resized or switched to full screen); Screen has the new size.
    // Widgets follow by themselves; this is for what was worked out from the size once.
    virtual void OnScreenSizeChanged() {}

    // Routines: the first step runs at once; then one step each time its wait is over.
    RoutineHandle StartRoutine(Routine routine);
    // Starts a stopped routine again: it continues after the step where it stopped, at once.
    void StartRoutine(const RoutineHandle& handle);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    bool HasRunningRoutines() const;

    bool Started() const { return started_; }

private:
    friend class Scene;
    friend class GameObject;

    // Called by the scene's routine passes.
    void StepRoutines(bool endOfFrame);
    // Ends every routine for good (the object was deactivated or destroyed).
    void EndAllRoutines();
    void Register(const RoutineHandle& handle);

    enum : unsigned char { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };

    bool started_ = false;
    unsigned char idleHooks_ = 0;   // the per-frame hooks found to do nothing
    bool routineListed_ = false;    // on its scene's list of behaviours with routines
    unsigned long long order_ = 0;  // its place in the order its scene registered behaviours
    std::vector<RoutineHandle> routines_;
};

}  // namespace hh
