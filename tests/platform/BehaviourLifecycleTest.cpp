/*
 * Checks when the engine calls the hooks of a behaviour: on adding it, over a frame, on switching
 * it off and on, on moving its object in the hierarchy and on destroying it. The recording
 * behaviours append "name.hook" strings to a journal owned by the test, which compares the whole
 * journal, so a missing, extra or misplaced call fails alike. Most tests clear the journal between
 * steps to look at one change at a time. The prefab test keeps no journal and reads what the copy
 * saw when it woke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// Records every hook it sees, with its name, into a shared journal.
class Recorder : public Behaviour {
public:
    // Holds a reference to the journal, so that recorders on several objects can write to one and
    // their relative order shows.
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // The frame hooks stay silent until logFrames is set, while the one-off hooks write
    // regardless.
    void FixedUpdate() override {
        if (logFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (logFrames) Note("Update");
    }
    void LateUpdate() override {
        if (logFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    bool logFrames = false;

private:
    // Builds the entry from both parts: name_ "a" and hook "Awake" give "a.Awake".
    void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

TEST(BehaviourLifecycle, HooksRunInOrderThroughAFrameAndADestroy) {
    Journal journal;  // outlives the engine, whose objects write to it as they go
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    // The object is active, so Awake and OnEnable run inside AddComponent; Start is left for the
    // first frame.
    auto& r = scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    r.logFrames = true;
    journal.clear();
    engine.Frames(1);  // one 1/60 s frame takes exactly one physics step
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    journal.clear();
    // With the frame hooks silent, the coming frame can add nothing but OnDestroy.
    r.logFrames = false;
    scene.Destroy(r.Object());
    EXPECT_EQ(journal, (Journal{"a.OnDisable"}));  // deactivated at once, freed at the end of the frame
    // This frame frees the object and r with it, so r must not be used from here on.
    engine.Frames(1);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Overrides one hook only: the passes leave it out of the others once they find them empty.
class LateOnly : public Behaviour {
public:
    LateOnly(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void LateUpdate() override { journal_.push_back(name_ + ".LateUpdate"); }

private:
    Journal& journal_;
    std::string name_;
};

TEST(BehaviourLifecycle, ABehaviourWithOneHookKeepsItsPlaceInTheOrder) {
    Journal journal;
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    auto& first = scene.CreateObject("a").AddComponent<LateOnly>(journal, "a");
    // b stands between two behaviours without Update or FixedUpdate, so dropping a and c from
    // those passes must not disturb the order a, b, c in LateUpdate.
    auto& middle = scene.CreateObject("b").AddComponent<Recorder>(journal, "b");
    scene.CreateObject("c").AddComponent<LateOnly>(journal, "c");
    middle.logFrames = true;
    // A warm-up frame: it also takes b's Start out of the way, which leaves two identical frames
    // to compare.
    engine.Frames(1);
    journal.clear();
    engine.Frames(2);  // the empty hooks of a and c have been found out: only what they do remains
    EXPECT_EQ(journal, (Journal{"b.FixedUpdate", "b.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                                "b.FixedUpdate", "b.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    // Switched off and on, and destroyed, as before.
    journal.clear();
    // From here only a and c can write. With a disabled the first frame gives c.LateUpdate; then a
    // is back and c is destroyed, so the second gives a.LateUpdate.
    middle.logFrames = false;
    first.SetEnabled(false);
    engine.Frames(1);
    first.SetEnabled(true);
    scene.Destroy(*scene.Find("c"));
    engine.Frames(1);
    EXPECT_EQ(journal, (Journal{"c.LateUpdate", "a.LateUpdate"}));
}

TEST(BehaviourLifecycle, InactiveObjectsWakeWhenActivatedAndDisabledBehavioursGetNoFrames) {
    Journal journal;  // outlives the engine, whose objects write to it as they go
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& parent = scene.CreateObject("parent", nullptr, false);
    GameObject& child = scene.CreateObject("child", &parent);
    // Adding a component to an object that is inactive in the hierarchy calls no hook yet, not
    // even Awake.
    auto& r = child.AddComponent<Recorder>(journal, "child");
    engine.Frames(2);
    EXPECT_TRUE(journal.empty());  // the parent is inactive, so the child is too
    // Activating the parent wakes the child within this call, with no frame in between.
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));

    journal.clear();
    // Switched off before its first active frame, so its Start is still owed. Enabling it later
    // brings OnEnable and then Start, but no second Awake.
    r.SetEnabled(false);
    r.logFrames = true;
    engine.Frames(2);
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    EXPECT_FALSE(r.Started());
    r.SetEnabled(true);
    engine.Frames(1);
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnEnable", "child.Start", "child.FixedUpdate", "child.Update",
                                "child.LateUpdate"}));
}

TEST(BehaviourLifecycle, AnObjectMovedUnderAnInactiveParentWaitsAndStartsWhenMovedOut) {
    Journal journal;  // outlives the engine, whose objects write to it as they go
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& shelf = scene.CreateObject("shelf", nullptr, false);
    GameObject& box = scene.CreateObject("box");
    auto& r = box.AddComponent<Recorder>(journal, "box");
    r.logFrames = true;
    // box gets its Start here, so a second one after its return from the shelf would show in the
    // journal.
    engine.Frames(1);
    journal.clear();

    box.SetParent(&shelf);
    EXPECT_FALSE(box.ActiveInHierarchy());
    engine.Frames(2);
    EXPECT_EQ(journal, (Journal{"box.OnDisable"}));

    GameObject& lid = scene.CreateObject("lid", &box);  // made inside the inactive hierarchy
    auto& inside = lid.AddComponent<Recorder>(journal, "lid");
    inside.logFrames = true;
    engine.Frames(1);
    // box was started before, so it gets only OnEnable; lid has never been awake and gets Awake,
    // OnEnable and Start. Each frame pass then visits the parent before the child.
    box.SetParent(nullptr);
    EXPECT_TRUE(lid.ActiveInHierarchy());
    engine.Frames(1);
    EXPECT_EQ(journal,
              (Journal{"box.OnDisable", "box.OnEnable", "lid.Awake", "lid.OnEnable", "lid.Start", "box.FixedUpdate",
                       "lid.FixedUpdate", "box.Update", "lid.Update", "box.LateUpdate", "lid.LateUpdate"}));
}

TEST(BehaviourLifecycle, ObjectsMadeDuringUpdateStartOnTheNextFrame) {
    // Creates one object in the middle of the Update pass; the flag keeps later frames from adding
    // more.
    struct Spawner : Behaviour {
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            auto& r = OwnerScene().CreateObject("late").AddComponent<Recorder>(*journal, "late");
            // Logging is on from the start, so an Update or LateUpdate given to the new object in
            // this same frame would be caught.
            r.logFrames = true;
        }
    };
    Journal journal;  // outlives the engine, whose objects write to it as they go
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    // The pointer is set after AddComponent returns, which is early enough because only Update
    // reads it.
    scene.CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
    engine.Frames(1);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    engine.Frames(1);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate", "late.Update",
                                "late.LateUpdate"}));
}

TEST(BehaviourLifecycle, PrefabCopiesAreConfiguredBeforeTheyWake) {
    // Awake copies the speed it finds: -1 afterwards means that Awake never ran, 0 that it ran
    // before the speed was set.
    struct Speed : Behaviour {
        float speed = 0.0f;
        float seenOnAwake = -1.0f;
        void Awake() override { seenOnAwake = speed; }
    };
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    // On an active object Awake would run inside AddComponent and see 0, so seeing 2.5 proves that
    // waking waits until the builder is done.
    Prefab zombie("Zombie", [](GameObject& root) {
        root.SetLayer(17);
        root.AddComponent<Speed>().speed = 2.5f;
        root.OwnerScene().CreateObject("head", &root);
    });
    GameObject& a = zombie.Instantiate(scene, {3.0f, 1.0f});
    GameObject& b = zombie.Instantiate(scene, {6.0f, 1.0f});
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.GetComponent<Speed>()->seenOnAwake, 2.5f);
    EXPECT_EQ(b.Layer(), 17);
    EXPECT_EQ(b.GetTransform().ChildCount(), 1);
    // The head was given no position, so its x of 6 comes from the root placed at {6, 1}.
    EXPECT_FLOAT_EQ(b.GetTransform().Child(0)->Position().x, 6.0f);
}

}  // namespace
}  // namespace hh
