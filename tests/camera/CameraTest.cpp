/*
 * Checks the numbers that three camera components, follow, shake and parallax, leave behind,
 * mostly by running frames in an otherwise empty scene. The two fixtures wire the components'
 * public fields by hand and call Init last. The tests then move a plain object that stands for the
 * car or the camera, run frames and read back positions, sizes and tile indices. The screen size
 * is global state of Device, so what changes it here also puts it back to 1280x720.
 */
#include <gtest/gtest.h>

#include "camera/CameraFollow.h"
#include "camera/CameraShake.h"
#include "camera/Parallax.h"
#include "flow/LevelController.h"
#include "platform/render/Camera.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// A camera, a left wall and a stand-in car (a bare controller on an object the test moves by hand).
struct FollowFixture {
    test::EngineHarness engine;
    CameraFollow* follow = nullptr;
    Camera* camera = nullptr;
    GameObject* car = nullptr;
    GameObject* wall = nullptr;
    // The screen size comes first and Init last, because the camera size that a test reads
    // straight after construction already depends on the screen's shape and on the base size set
    // here.
    explicit FollowFixture(int width = 1280, int height = 720) {
        Device::SetScreenSize(width, height);
        Scene& scene = engine.EmptyScene();
        GameObject& cameraObject = scene.CreateObject("camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetOrthographicSize(11.0f);
        follow = &cameraObject.AddComponent<CameraFollow>();
        follow->gameCamera = camera;
        follow->cameraOffset = {7.0f, 2.0f, -10.0f};
        follow->leftWallOffset = {-24.0f, 0.0f, 10.0f};
        follow->smoothSpeed = 0.2f;
        wall = &scene.CreateObject("wall");
        follow->leftWall = wall;
        car = &scene.CreateObject("car");
        follow->followed = &car->GetTransform();
        follow->Init();
    }
    // Device keeps the size beyond this fixture, so without this the next test would start with
    // the previous test's screen.
    ~FollowFixture() { Device::SetScreenSize(1280, 720); }
    float CameraX() const { return camera->GetTransform().Position().x; }
};

TEST(CameraFollow, NearlyFourByThreeScreensSeeMoreAndTallerOnesSeeAsFarAcross) {
    // A view is 2 * size * aspect wide, here 24.86 * 4/3 = 33.15 units. Taller screens keep that
    // width: 1000x800 has an aspect of 1.25 and needs size 33.15 / 2.5 = 13.26, and 720x1280 has
    // 0.5625 and needs 33.15 / 1.125 = 29.46.
    const float across43 = 2.0f * 11.0f * 1.13f * 4.0f / 3.0f;  // the width a 4:3 screen sees
    struct Case {
        int width, height;
        float size;
    };
    for (Case c : {Case{1024, 768, 11.0f * 1.13f}, Case{1280, 960, 11.0f * 1.13f}, Case{1200, 800, 11.0f},
                   Case{1920, 1080, 11.0f}, Case{1000, 800, across43 / 2.5f}, Case{720, 1280, across43 / 1.125f}}) {
        FollowFixture f(c.width, c.height);
        EXPECT_NEAR(f.camera->OrthographicSize(), c.size, 1e-3f) << c.width << "x" << c.height;
    }
    // A window resized to portrait and back.
    FollowFixture f(1920, 1080);
    Device::SetScreenSize(720, 1280);
    f.follow->OnScreenSizeChanged();
    EXPECT_NEAR(f.camera->OrthographicSize(), across43 / 1.125f, 1e-3f);
    EXPECT_NEAR(CameraFollow::OrthographicBounds(*f.camera).size.x, across43, 1e-2f);
    Device::SetScreenSize(1920, 1080);
    f.follow->OnScreenSizeChanged();
    // The base size of 11 has to outlive the portrait size that was written over it in the camera.
    EXPECT_NEAR(f.camera->OrthographicSize(), 11.0f, 1e-4f);
}

TEST(CameraFollow, FollowsTheCarAndDragsTheWallButHoldsWhenTheWallIsInView) {
    FollowFixture f;
    EXPECT_FLOAT_EQ(f.CameraX(), 7.0f);
    EXPECT_FLOAT_EQ(f.wall->GetTransform().Position().x, 7.0f - 24.0f);
    // Driving right: the camera eases after the car and pulls the wall along.
    for (int i = 0; i < 240; ++i) {
        // The last step puts the car at 239 * 0.25 = 59.75, so with the offset of 7 the camera is
        // heading for 66.75.
        f.car->GetTransform().SetPosition(Vec2{i * 0.25f, 3.0f});
        f.engine.Frames(1);
    }
    EXPECT_NEAR(f.CameraX(), 59.75f + 7.0f, 3.5f);                 // a smoothed lag behind the follow point
    EXPECT_FLOAT_EQ(f.camera->GetTransform().Position().y, 5.0f);  // the height follows at once
    const float wallX = f.wall->GetTransform().Position().x;
    EXPECT_GT(wallX, 30.0f);

    // Rolling back: the camera follows left until the wall reaches the view's edge, then holds.
    for (int i = 0; i < 400; ++i) {
        // The car ends at 59.75 - 99.75 = -40, so a camera that is not held would head for -33.
        // The check below wants it to the right of -23.
        f.car->GetTransform().SetPosition(Vec2{59.75f - i * 0.25f, 3.0f - i * 0.01f});
        f.engine.Frames(1);
    }
    const float wallAfter = f.wall->GetTransform().Position().x;
    EXPECT_GE(wallAfter, wallX);  // the wall never moves back
    const float viewLeft = f.CameraX() - f.follow->cameraBounds.size.x / 2.0f;
    EXPECT_NEAR(viewLeft, wallAfter, 1.0f);
    EXPECT_GT(f.CameraX(), f.car->GetTransform().Position().x + 7.0f + 10.0f);  // held, the car rolled on
    // The hold works sideways only: the height still follows the car, 3 - 3.99 + 2 = -0.99 + 2 =
    // 1.01.
    EXPECT_NEAR(f.camera->GetTransform().Position().y, 3.0f - 399 * 0.01f + 2.0f, 1e-3f);
}

TEST(CameraShake, TheRollDiesAwayAlongItsCurve) {
    CameraShake shake;
    EXPECT_NEAR(shake.AmplitudeAt(0.0f), 2.0f, 1e-4f);
    // The curve is scaled by the full amplitude of 2, so 0.33 of it gives 0.66. Past the curve's
    // end at 1 the value stays zero.
    EXPECT_NEAR(shake.AmplitudeAt(0.9f), 0.33f * 2.0f, 1e-4f);
    EXPECT_NEAR(shake.AmplitudeAt(1.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(shake.AmplitudeAt(1.5f), 0.0f, 1e-4f);
}

TEST(CameraShake, ASecondShakeRestartsItAndTheCameraComesBack) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& cameraObject = scene.CreateObject("camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    // A starting roll other than zero shows that the camera returns to the roll it had, not to
    // upright.
    cameraObject.GetTransform().SetLocalRotation(3.0f);
    auto& shake = cameraObject.AddComponent<CameraShake>();
    shake.mainCamera = &camera;
    engine.Frames(1);
    shake.ShakeCamera();
    engine.Seconds(0.5f);
    shake.ShakeCamera();
    // This is 2.4 s after the first shake and 1.9 s after the second. Together with the check 0.2
    // s later it pins the length of a shake between 1.9 and 2.1 s, so the first one alone would be
    // over by now.
    engine.Seconds(1.9f);
    EXPECT_NE(cameraObject.GetTransform().LocalRotation(), 3.0f);  // still shaking from the second one
    engine.Seconds(0.2f);
    EXPECT_FLOAT_EQ(cameraObject.GetTransform().LocalRotation(), 3.0f);
}

// Tiles (three of 10 units unless told) behind a camera that the test moves.
struct BackdropFixture {
    test::EngineHarness engine;
    Parallax* parallax = nullptr;
    GameObject* camera = nullptr;
    std::vector<SpriteRenderer*> tiles;
    explicit BackdropFixture(int count = 3, float width = 10.0f, float cameraOffset = 2.0f, float viewSize = 5.0f) {
        Scene& scene = engine.EmptyScene();
        camera = &scene.CreateObject("camera");
        GameObject& root = scene.CreateObject("backdrop");
        parallax = &root.AddComponent<Parallax>();
        parallax->cameraTransform = &camera->GetTransform();
        parallax->parallaxSpeed = {1.0f, 0.0f, 0.0f};
        parallax->parallaxOffset = {0.0f, 0.0f, 10.0f};
        parallax->parallaxCameraOffset = cameraOffset;
        for (int i = 0; i < count; ++i) {
            auto sprite = Sprite::FromTexture(std::make_shared<Texture>(nullptr, static_cast<int>(width), 1), 1.0f);
            GameObject& tile = scene.CreateObject("tile" + std::to_string(i), &root);
            tile.GetTransform().SetLocalPosition(Vec2{i * width, 0.0f});
            tiles.push_back(&tile.AddComponent<SpriteRenderer>(sprite));
            parallax->layers.push_back(&tile.GetTransform());
        }
        auto& c = camera->AddComponent<Camera>();
        c.SetOrthographicSize(viewSize);
        parallax->stageCamera = &c;
        // Init runs once the layers and the camera are wired, and backgroundSize already holds the
        // tile width when it returns. The speed and isFirstDiff can still be changed afterwards,
        // as the first test does.
        parallax->Init();
    }
};

TEST(Parallax, TilesJumpOverAndTileOneLosesItsOwnPictureOnItsFirstMove) {
    BackdropFixture f;
    f.parallax->isFirstDiff = true;
    // A separate copy gives tile 1 a pointer the test knows, so the comparisons below can tell its
    // picture from tile 0's although both look alike.
    auto own = std::make_shared<Sprite>(*f.tiles[1]->GetSprite());
    f.tiles[1]->SetSprite(own);
    EXPECT_FLOAT_EQ(f.parallax->backgroundSize, 10.0f);
    // With speed 1 the tiles stay put on screen: the camera at x overlaps tiles around x.
    f.parallax->parallaxSpeed = {0.0f, 0.0f, 0.0f};
    f.camera->GetTransform().SetPosition(Vec2{19.0f, 0.0f});
    f.engine.Frames(1);
    // The tiles stood at 0, 10 and 20. Tile 0 went from the left end to 20 + 10 = 30, which leaves
    // tile 1 leftmost and tile 0 rightmost.
    EXPECT_EQ(f.parallax->leftIndex, 1);
    EXPECT_EQ(f.parallax->rightIndex, 0);
    EXPECT_FLOAT_EQ(f.parallax->layers[0]->Position().x, 30.0f);
    EXPECT_EQ(f.tiles[1]->GetSprite(), own);
    f.camera->GetTransform().SetPosition(Vec2{29.0f, 0.0f});
    f.engine.Frames(1);
    EXPECT_EQ(f.parallax->leftIndex, 2);
    EXPECT_EQ(f.parallax->rightIndex, 1);
    EXPECT_EQ(f.tiles[1]->GetSprite(), f.tiles[0]->GetSprite());
    // Back to the left: the rightmost tile goes in front of the leftmost, indices wrapping below 0.
    f.camera->GetTransform().SetPosition(Vec2{20.0f, 0.0f});
    f.engine.Frames(1);
    EXPECT_EQ(f.parallax->leftIndex, 1);
    EXPECT_EQ(f.parallax->rightIndex, 0);
    // Tile 1 comes back from the right end to the place before tile 2, which stands at 20, so 20 -
    // 10 = 10.
    EXPECT_FLOAT_EQ(f.parallax->layers[1]->Position().x, 10.0f);
}

TEST(Parallax, AVeryWideViewNeverSeesPastTheOuterTiles) {
    Device::SetScreenSize(1600, 500);  // the view is 3.2 times as wide as high
    BackdropFixture f(4, 32.0f, 8.0f, 11.0f);
    f.parallax->parallaxSpeed = {0.8f, 0.0f, 0.0f};
    // Half the view is 35.2 units and a tile reaches 16 from its centre, so the outermost tile's
    // centre must stay at least 19.2 beyond the camera.
    const float halfView = 11.0f * 3.2f;
    // The start at -40 needs cover down to -75.2, while the tiles were laid out from -16, so the
    // very first frame has to bring tiles to the left.
    for (float x = -40.0f; x < 400.0f; x += 0.5f) {
        f.camera->GetTransform().SetPosition(Vec2{x, 0.0f});
        f.engine.Frames(1);
        float lo = 1e9f, hi = -1e9f;
        for (Transform* tile : f.parallax->layers) {
            lo = std::min(lo, tile->Position().x - 16.0f);
            hi = std::max(hi, tile->Position().x + 16.0f);
        }
        ASSERT_LE(lo, x - halfView) << "a gap on the left with the camera at " << x;
        ASSERT_GE(hi, x + halfView) << "a gap on the right with the camera at " << x;
    }
    Device::SetScreenSize(1280, 720);
}

}  // namespace
}  // namespace hh
