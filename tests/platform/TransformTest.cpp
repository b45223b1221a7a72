/*
 * Checks the transform hierarchy of scene objects: how a child's world position follows from its
 * parent, and how siblings are reordered. Each test builds its objects in an empty scene of a new
 * engine harness.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(Transform, ChildrenFollowTheirParentsPositionRotationAndScale) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& car = scene.CreateObject("car");
    GameObject& wheel = scene.CreateObject("wheel", &car);
    wheel.GetTransform().SetLocalPosition(Vec2{1.0f, 0.0f});
    car.GetTransform().SetPosition(Vec2{10.0f, 5.0f});
    car.GetTransform().SetRotation(90.0f);
    car.GetTransform().SetLocalScale(2.0f);
    // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then
    // moved by (10, 5) to (10, 7).
    Vec3 p = wheel.GetTransform().Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 7.0f, 1e-5f);
    EXPECT_FLOAT_EQ(wheel.GetTransform().Rotation(), 90.0f);

    // Moving to another parent keeps the world position unless told otherwise.
    wheel.SetParent(nullptr);
    EXPECT_NEAR(wheel.GetTransform().Position().y, 7.0f, 1e-5f);
    wheel.GetTransform().SetPosition(Vec2{4.0f, 4.0f});
    // Going into the car's space and back must return the start, so the inverse has to undo move,
    // turn and scale in reverse order.
    Vec2 local = car.GetTransform().InverseTransformPoint({4.0f, 4.0f});
    EXPECT_NEAR(car.GetTransform().TransformPoint(local).x, 4.0f, 1e-5f);
}

TEST(Transform, SiblingOrderCanBeChanged) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& panel = scene.CreateObject("panel");
    for (const char* n : {"a", "b", "c"}) scene.CreateObject(n, &panel);
    Transform& t = panel.GetTransform();
    t.Find("c")->SetAsFirstSibling();
    t.Find("a")->SetAsLastSibling();
    // From "abc" the first two moves give "cab" and then "cba", where b already has index 1; this
    // last call must change nothing.
    t.Find("b")->SetSiblingIndex(1);
    std::string order;
    for (Transform* c : t.Children()) order += c->Owner().Name();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(t.Find("a")->SiblingIndex(), 2);
    EXPECT_EQ(t.Find("zzz"), nullptr);
}

}  // namespace
}  // namespace hh
