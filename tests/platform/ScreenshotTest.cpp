/*
 * Renders one frame without a window, saves it as a PNG and reads the file back, so scene, camera,
 * sprite drawing and image writing are checked in one pass. Colours at chosen pixels show whether
 * the sprite landed where the camera should put it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderWorld.h"
#include "platform/os/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// Holds the shared device for one test. Declare it before the engine and any textures: locals are
// destroyed in reverse order, so those are gone when the destructor shuts the device down and
// restores the screen size.
struct Offscreen {
    RenderDevice& device = RenderDevice::Instance();
    Offscreen(int w, int h) { EXPECT_TRUE(device.CreateOffscreen(w, h)); }
    ~Offscreen() {
        device.Shutdown();
        Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }
};

// The process id in the name keeps test processes running side by side from overwriting one
// another's file.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("hh_render_" + std::to_string(::getpid()) + "_" + name);
}

TEST(Screenshot, AHeadlessFrameShowsARedSpriteWhereTheCameraPutsIt) {
    Offscreen offscreen(80, 40);
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& cam = scene.CreateObject("camera");
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(2);  // 10 pixels per unit; the view is x -4..4, y -2..2
    camera.SetBackgroundColor(Color::Hex(0x0000ff));

    // A 1x1 unit red square, its centre at (1, 1): pixels x 45..54, y 5..14.
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {255, 0, 0, 255});
    TexturePtr red = offscreen.device.CreateTexture(2, 2, pixels);
    GameObject& box = scene.CreateObject("box");
    box.GetTransform().SetPosition(Vec2{1, 1});
    // Two pixels at 2 pixels per unit make the square one unit wide.
    box.AddComponent<SpriteRenderer>(Sprite::FromTexture(red, 2.0f)).SetColor(Color::White());

    RenderWorld::RenderFrame(engine.scenes, offscreen.device);
    const std::string file = TempFile("shot.png").string();
    Screenshot shot(file, 0.0f);
    // A shot set for time 0 must be taken at time 0, so reaching the due time exactly is enough.
    shot.TakeIfDue(offscreen.device, 0.0f);
    ASSERT_TRUE(shot.Taken());

    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(Screenshot::ReadPng(file, w, h, rgba));
    std::filesystem::remove(file);
    ASSERT_EQ(w, 80);
    ASSERT_EQ(h, 40);
    auto at = [&](int x, int y) {
        const unsigned char* p = &rgba[(y * w + x) * 4];
        return Color::Hex((p[0] << 16) | (p[1] << 8) | p[2]);
    };
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    // World y runs up and image rows run down, so the centre (1, 1) lands on pixel (40 + 10, 20 -
    // 10) = (50, 10). The red probes sit at the centre and one pixel inside two corners; four blue
    // ones lie two pixels beyond the edges.
    for (Probe p : {Probe{46, 6, 0xff0000}, Probe{53, 13, 0xff0000}, Probe{50, 10, 0xff0000}, Probe{43, 10, 0x0000ff},
                    Probe{56, 10, 0x0000ff}, Probe{50, 3, 0x0000ff}, Probe{50, 16, 0x0000ff}, Probe{5, 35, 0x0000ff}})
        EXPECT_EQ(at(p.x, p.y), Color::Hex(p.rgb)) << "pixel " << p.x << "," << p.y;
}

}  // namespace
}  // namespace hh
