/*
 * Tests the skeleton text format, bone placement and animation playback. Text is parsed into
 * shared skeleton data; a skeleton holds one pose of it, and an animation state keeps the playing
 * time. Update moves that time and returns the names of the events passed, and Apply then writes
 * the pose into the skeleton. Input errors are checked through the captured log, because parsing
 * carries on past a bad line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/anim/Skeleton.h"
#include "support/LogCapture.h"

namespace hh {
namespace {

// Reads the fixture itself and passes the text to Parse; the second argument is the name that log
// messages carry.
SkeletonDataPtr Boxes() {
    std::ifstream in(std::string(HILLHAVOC_TEST_FIXTURES) + "/zombies/boxes.skel");
    std::stringstream text;
    text << in.rdbuf();
    return SkeletonData::Parse(text.str(), "boxes.skel");
}

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimations) {
    const SkeletonDataPtr d = Boxes();
    ASSERT_EQ(d->Bones().size(), 3u);
    EXPECT_EQ(d->Bones()[d->FindBone("arm")].parent, d->FindBone("torso"));
    EXPECT_EQ(d->Skins(), (std::vector<std::string>{"green", "grey"}));
    // The draw order is a list of slot indices, the one drawn first at the front.
    EXPECT_EQ(d->DrawOrder(), (std::vector<int>{d->FindSlot("back"), d->FindSlot("torso"), d->FindSlot("arm")}));
    const AnimationData* walk = d->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->loop);
    EXPECT_EQ(walk->keys[d->FindBone("arm")].size(), 3u);
    EXPECT_FALSE(d->FindAnimation("roar")->loop);
    EXPECT_EQ(d->FindAnimation("fly"), nullptr);
}

TEST(SkeletonData, BadLinesAreNamedAndSkipped) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // Numbers must be finite and within limits, so inf and 1e7 are refused although both read as
    // floats. A key takes a rotation alone or with both offset parts; one extra number is an
    // error.
    const Case cases[] = {
        {"bone torso nobody 0 0 0 1", "unknown parent bone nobody"},
        {"bone torso hip 0 zero 0 1", "a bone needs"},
        {"bone hip - 0 0 0 1", "bone hip given twice"},
        {"slot s nobone 0 a.png 0 0 0 1 1", "unknown bone nobone"},
        {"slot s hip 0 a.png 0 0 0 0 1", "slot s has no size"},
        {"anim a -1 1", "an animation needs"},
        {"key nosuch hip 0 10", "unknown animation or bone"},
        {"key nosuch hip 0 10 1", "a key needs"},
        {"bone torso hip 0 inf 0 1", "a bone needs"},
        {"bone torso hip 0 0 1e7 1", "a bone needs"},
        {"event nosuch 0 step", "an event needs"},
        {"wobble 1 2", "unknown item wobble"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        const SkeletonDataPtr d = SkeletonData::Parse(std::string("bone hip - 0 0 0 1\n") + c.line + "\n", "odd.skel");
        EXPECT_EQ(d->Bones().size(), 1u) << c.line;
        EXPECT_NE(log.Text().find("odd.skel line 2: " + std::string(c.logged)), std::string::npos) << c.line << "\n"
                                                                                                   << log.Text();
    }
}

TEST(SkeletonData, KeysKeepTheirTimeRotationAndOffset) {
    test::LogCapture log;
    const SkeletonDataPtr d = SkeletonData::Parse(
        "bone hip - 0 1 0 0.2\n"
        "anim walk 1 1\n"
        "key walk hip 0.25 10\n"
        "key walk hip 0.5 -20 0.125 -0.0087\n"
        "key walk hip 3 5 -1 2\n"
        "key walk hip 0.75 5 nan 2\n",
        "keys.skel");
    struct Case {
        float time, rotation;
        Vec2 offset;
    };
    const Case cases[] = {
        {0.25f, 10.0f, {0, 0}},
        {0.5f, -20.0f, {0.125f, -0.0087f}},
        {1.0f, 5.0f, {-1.0f, 2.0f}},  // past the end: held at the end
    };
    // The hip is the first bone in the text, so its keys are at index 0.
    const std::vector<BoneKey>& keys = d->FindAnimation("walk")->keys[0];
    // Four keys are given and three kept: the one holding nan is dropped and logged. The key at
    // time 3 moves to 1, the length of the animation, and a key without an offset gets (0, 0).
    ASSERT_EQ(keys.size(), std::size(cases));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_FLOAT_EQ(keys[i].time, cases[i].time) << i;
        EXPECT_FLOAT_EQ(keys[i].rotation, cases[i].rotation) << i;
        ExpectNear(keys[i].offset, cases[i].offset, "offset of key " + std::to_string(i));
    }
    EXPECT_NE(log.Text().find("keys.skel line 6: a key needs"), std::string::npos) << log.Text();
}

TEST(SkeletonData, ShippedBodiesReadWithoutComplaint) {
    for (const char* body : {"small", "big", "boss"}) {
        test::LogCapture log;
        const SkeletonDataPtr d = SkeletonData::Load(std::string("sprites/zombies/") + body + ".skel");
        EXPECT_EQ(d->Bones().size(), 11u) << body;
        // Problems are logged with the file's name, so a log without ".skel" means that the body
        // loaded without one.
        EXPECT_EQ(log.Text().find(".skel"), std::string::npos) << log.Text();
        // The walk bobs the hip up and down: its keys carry offsets.
        const std::vector<BoneKey>& hip = d->FindAnimation("walk")->keys[d->FindBone("hip")];
        EXPECT_TRUE(std::any_of(hip.begin(), hip.end(), [](const BoneKey& k) { return k.offset.y != 0.0f; })) << body;
    }
}

TEST(SkeletonData, MissingFileGivesAnEmptyBodyThatStillPoses) {
    test::LogCapture log;
    const SkeletonDataPtr d = SkeletonData::Load("sprites/zombies/nobody.skel");
    EXPECT_TRUE(d->Bones().empty());
    EXPECT_NE(log.Text().find("nobody.skel"), std::string::npos);
    // A body with no bones must still be usable: setting an animation fails, updating returns no
    // events, and applying the state just has to run through.
    Skeleton s(d);
    SkeletonAnimationState state;
    EXPECT_FALSE(state.SetAnimation(*d, "walk"));
    EXPECT_TRUE(state.Update(1.0f).empty());
    state.Apply(s);
}

TEST(Skeleton, BonesChainFromTheirParentsInBindPoseAndUnderKeys) {
    struct Case {
        float time;
        Vec2 armOrigin;
        float armRotation;
    };
    // Angles run in a straight line between keys: 0 at the start and 90 at 0.5 give 45 at 0.25.
    // The arm's origin moves as well, because its parents are animated.
    const Case cases[] = {
        {0.0f, {0, 1.5f}, 0},
        {0.25f, {-0.05f, 1.5f}, 45},
        {0.5f, {-0.1f, 1.5f}, 90},
        {0.75f, {-0.05f, 1.5f}, 45},
    };
    const SkeletonDataPtr d = Boxes();
    const int arm = d->FindBone("arm");
    for (const Case& c : cases) {
        Skeleton s(d);
        SkeletonAnimationState state;
        ASSERT_TRUE(state.SetAnimation(*d, "walk"));
        state.Update(c.time);
        state.Apply(s);
        ExpectNear(s.BoneOrigin(arm), c.armOrigin, "arm at " + std::to_string(c.time));
        EXPECT_NEAR(s.BoneRotation(arm), c.armRotation, 1e-3f) << c.time;
    }
    // Back to the bind pose: the arm's box lies flat at shoulder height.
    Skeleton s(d);
    s.Local(arm).rotation = 30.0f;
    s.SetToSetupPose();
    // Setting the local pose does not stand in for placing the bones in the world, so this comes
    // before the corners are read. Corner 0 is the bottom left and corner 2 the top right.
    s.UpdateWorld();
    Vec2 corners[4];
    s.SlotCorners(d->FindSlot("arm"), corners);
    ExpectNear(corners[0], {0, 1.45f}, "bottom left");
    ExpectNear(corners[2], {0.4f, 1.55f}, "top right");
}

TEST(SkeletonAnimationState, EventsFireOncePerPassAndOneShotsStopAtTheirEnd) {
    const SkeletonDataPtr d = Boxes();
    using Names = std::vector<std::string>;
    SkeletonAnimationState walk;
    ASSERT_TRUE(walk.SetAnimation(*d, "walk"));
    EXPECT_EQ(walk.Update(0.3f), Names{"step"});
    EXPECT_EQ(walk.Update(0.5f), Names{"step"});
    EXPECT_EQ(walk.Update(0.5f), Names{"step"});  // wraps to 0.3
    EXPECT_NEAR(walk.Time(), 0.3f, 1e-4f);
    // The walk lasts one second and has two steps, so a jump of two whole passes must report all
    // four.
    EXPECT_EQ(walk.Update(2.0f).size(), 4u);
    EXPECT_TRUE(walk.Play(*d, "walk"));
    EXPECT_NEAR(walk.Time(), 0.3f, 1e-4f);  // already playing: not restarted

    SkeletonAnimationState roar;
    ASSERT_TRUE(roar.SetAnimation(*d, "roar"));
    EXPECT_TRUE(roar.Update(0.3f).empty());
    // This step runs past the end at 0.5: the event on the way still fires, the time stops at the
    // end, and later updates report nothing.
    EXPECT_EQ(roar.Update(1.0f), Names{"roar"});
    EXPECT_TRUE(roar.IsComplete());
    EXPECT_NEAR(roar.Time(), 0.5f, 1e-5f);
    EXPECT_TRUE(roar.Update(1.0f).empty());
    // A failed change leaves the current animation in place.
    EXPECT_FALSE(roar.SetAnimation(*d, "fly"));
    EXPECT_EQ(roar.CurrentName(), "roar");
}

TEST(SkeletonAnimationState, AHugeStepOnATinyLoopEnds) {
    // A step of 40 spans about 4e31 passes of this loop. Taking off one length at a time would
    // never finish, since 40 - 1e-30 is still 40 in a float, and reporting an event for every pass
    // would not end either. The test therefore bounds the number of events and wants the time back
    // inside the loop.
    const SkeletonDataPtr d = SkeletonData::Parse(
        "bone hip - 0 0 0 1\nanim blink 1e-30 1\nanim twitch 1e-30 1\n"
        "event twitch 0 tick\n",
        "tiny.skel");
    for (const char* name : {"blink", "twitch"}) {
        SkeletonAnimationState state;
        ASSERT_TRUE(state.SetAnimation(*d, name));
        EXPECT_LE(state.Update(40.0f).size(), 65u) << name;
        EXPECT_LT(state.Time(), 1e-30f) << name;
    }
}

TEST(Skeleton, SkinsNameThePictures) {
    Skeleton s(Boxes());
    const int torso = s.Data().FindSlot("torso");
    EXPECT_EQ(s.Skin(), "green");
    EXPECT_EQ(s.SlotPicture(torso), "zombies/boxes/green/torso.png");
    EXPECT_TRUE(s.SetSkin("grey"));
    EXPECT_FALSE(s.SetSkin("pink"));
    // Still grey: the refused skin "pink" did not replace the one in use.
    EXPECT_EQ(s.SlotPicture(torso), "zombies/boxes/grey/torso.png");
}

}  // namespace
}  // namespace hh
