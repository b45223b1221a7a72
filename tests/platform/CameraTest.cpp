/*
 * Checks how an orthographic camera maps world points to pixels and back, which part of the world
 * it sees and which camera counts as the main one. The orthographic size is half the height of the
 * view in world units, and the width follows from the aspect of the screen, so the mapping tests
 * set the screen size before they use a camera.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Screen.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// Sets the global screen size for one scope. The destructor puts back the reference size, not the
// size found before, so these do not nest.
struct ScreenSize {
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight); }
};

TEST(Camera, MapsWorldToScreenAndBackWithAspectAndRoll) {
    struct Case {
        int width, height;
        float size, roll;
        Vec2 position, world, pixel;
    };
    // With size 5 on 1280x720 the height of 10 units fills 720 pixels, 72 to a unit: a point 5 up
    // moves 360 pixels, from y 360 to 0.
    const Case cases[] = {
        // Centre of the view is the centre of the screen; y grows down on screen.
        {1280, 720, 5, 0, {0, 0}, {0, 0}, {640, 360}},
        {1280, 720, 5, 0, {0, 0}, {0, 5}, {640, 0}},
        {1280, 720, 5, 0, {10, 2}, {10 + 5 * 16.0f / 9, 2}, {1280, 360}},
        // 4:3 is narrower: the same half height, less width.
        {1024, 768, 4, 0, {0, 0}, {4 * 4.0f / 3, -4}, {1024, 768}},
        // A camera rolled 90 degrees counter-clockwise shows the world turned clockwise: world up lies to the right.
        {1280, 720, 5, 90, {0, 0}, {0, 5}, {640 + 360, 360}},
        {1280, 720, 5, 90, {0, 0}, {-5, 0}, {640, 0}},
    };
    for (const Case& c : cases) {
        ScreenSize screen(c.width, c.height);
        test::EngineHarness engine;
        GameObject& o = engine.EmptyScene().CreateObject("camera");
        Camera& camera = o.AddComponent<Camera>();
        camera.SetOrthographicSize(c.size);
        o.GetTransform().SetPosition(c.position);
        o.GetTransform().SetRotation(c.roll);
        const Vec2 pixel = camera.WorldToScreen(c.world);
        EXPECT_NEAR(pixel.x, c.pixel.x, 1e-2f) << c.width << "x" << c.height << " roll " << c.roll;
        EXPECT_NEAR(pixel.y, c.pixel.y, 1e-2f) << c.width << "x" << c.height << " roll " << c.roll;
        // Feeds back the computed pixel, not the expected one, so this tests the round trip by
        // itself.
        const Vec2 back = camera.ScreenToWorld(pixel);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST(Camera, ViewBoundsFollowTheAspectAndGrowWithTheRoll) {
    ScreenSize screen(1280, 720);
    test::EngineHarness engine;
    GameObject& o = engine.EmptyScene().CreateObject("camera");
    Camera& camera = o.AddComponent<Camera>();
    camera.SetOrthographicSize(11);
    o.GetTransform().SetPosition(Vec2{100, 3});
    WorldRect view = camera.ViewBounds();
    EXPECT_NEAR(view.Size().x, 22 * 16.0f / 9, 1e-3f);
    EXPECT_NEAR(view.Size().y, 22, 1e-3f);
    EXPECT_NEAR(view.Center().x, 100, 1e-4f);
    EXPECT_NEAR(view.Center().y, 3, 1e-4f);

    // A quarter turn swaps the sides of the bounds: 39.11 by 22 becomes 22 by 39.11.
    o.GetTransform().SetRotation(90);
    view = camera.ViewBounds();
    EXPECT_NEAR(view.Size().x, 22, 1e-3f);
    EXPECT_NEAR(view.Size().y, 22 * 16.0f / 9, 1e-3f);
}

TEST(Camera, MainIsTheLatestEnabledMainCamera) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    Camera& first = scene.CreateObject("a").AddComponent<Camera>();
    Camera& second = scene.CreateObject("b").AddComponent<Camera>();
    // Neither camera was marked, so a new one counts as main by default.
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    // b is still disabled, so no candidate is left and the result is null.
    first.SetMain(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace hh
