/*
 * Drives the render world through a test engine and checks draw order, visibility messages, tap
 * dispatch and the pixels of a finished frame. The visibility and tap tests share one scene
 * set-up, in which watching behaviours write what they hear into a common log that is compared
 * with the expected lines. The pixel test draws to a small offscreen device and reads the picture
 * back at known world points. Layer names, input, device and screen size are shared by the whole
 * process, so a test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/os/Screen.h"
#include "platform/render/StripRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// A one-unit sprite without a picture: enough for bounds and order.
SpritePtr UnitSprite() { return std::make_shared<Sprite>(nullptr, PixelRect{0, 0, 128, 128}); }

// Writes each message it hears into a log shared with the other watchers, so the order between
// objects can be checked too. The log pointer starts null and is used without a test, so it must
// be set before the first frame or tap.
struct Watcher : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(Object().Name() + " visible"); }
    void OnBecameInvisible() override { log->push_back(Object().Name() + " invisible"); }
    bool WatchesVisibility() const override { return true; }
    void OnTap() override { log->push_back(Object().Name() + " tapped"); }
};

struct VisibilityScene {
    test::EngineHarness engine;
    // The members are initialised in the order they are declared: the scene comes from the engine
    // and the camera from the scene, so these lines cannot change places.
    Scene& scene = engine.EmptyScene();
    std::vector<std::string> log;
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();

    VisibilityScene() {
        // Ties the visibility pass into the frame loop, so that running engine frames is enough to
        // bring the watchers their messages.
        engine.loop.GetHooks().visibility = [] { RenderWorld::UpdateVisibility(); };
        camera.SetOrthographicSize(5);  // 1280x720: the view is x -8.9..8.9, y -5..5
    }
    GameObject& Watched(const std::string& name, Vec2 at) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<SpriteRenderer>(UnitSprite());
        o.AddComponent<Watcher>().log = &log;
        return o;
    }
};

// The layer decides first: "sky" has order 5 and still comes before everything in Default. Within
// a layer the lower order goes first, then the larger z, so "far" (3) precedes "first" (0) and
// "near" (-1). "first" and "second" tie on all three and keep their creation order. The
// unregistered layer "Nowhere" sorts as Default, where its order -3 puts it just before "low" with
// -2.
TEST(RenderWorld, DrawsByLayerThenOrderThenDepthThenCreation) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    struct Item {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Listed in creation order; expected drawing order below.
    const Item items[] = {
        {"front", "Foreground", 0, 0}, {"sky", "Background", 5, 0},         {"near", "Default", 1, -1},
        {"far", "Default", 1, 3},      {"first", "Default", 1, 0},          {"second", "Default", 1, 0},
        {"low", "Default", -2, 0},     {"unknown layer", "Nowhere", -3, 0},
    };
    for (const Item& item : items) {
        GameObject& o = scene.CreateObject(item.name);
        o.GetTransform().SetPosition(Vec3{0, 0, item.z});
        auto& r = o.AddComponent<SpriteRenderer>(UnitSprite());
        r.SetSortingLayer(item.layer);
        r.SetOrderInLayer(item.order);
    }
    std::vector<std::string> drawn;
    for (Renderer* r : RenderWorld::DrawList(scene)) drawn.push_back(r->Object().Name());
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"sky", "unknown layer", "low", "far", "first", "second", "near", "front"}));

    // The renderers are left untouched, so the new first item shows that a change of the layer
    // list alone reorders what was set up earlier. The last call restores the order that the
    // expectations above rely on.
    SortingLayer::SetLayers({"Foreground", "Default", "Background"});
    EXPECT_EQ(RenderWorld::DrawList(scene).front()->Object().Name(), "front");
    SortingLayer::SetLayers({"Background", "Default", "Foreground", "UI"});
}

TEST(RenderWorld, ObjectsHearWhenTheyEnterAndLeaveTheView) {
    VisibilityScene s;
    GameObject& zombie = s.Watched("zombie", {20, 0});
    s.Watched("crate", {2, 0});
    s.engine.Frames(1);
    // First frame: only what is seen is told.
    EXPECT_EQ(s.log, (std::vector<std::string>{"crate visible"}));

    s.log.clear();
    s.camera.GetTransform().SetPosition(Vec2{15, 0});  // the crate is just out, the zombie in
    // Two frames run but one message per object is expected: a message marks a change and is not
    // repeated while the state lasts.
    s.engine.Frames(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zombie visible", "crate invisible"}));

    // A sprite whose edge still overlaps the view counts as seen.
    s.log.clear();
    // The view now ends at x = 15 + 8.89 = 23.89. The sprite reaches half a unit to each side, so
    // at an offset of 0.45 its left edge is at 23.83, still inside, and at 0.6 it is at 23.98,
    // just outside.
    zombie.GetTransform().SetPosition(Vec2{15 + 8.88f + 0.45f, 0});
    s.engine.Frames(1);
    EXPECT_TRUE(s.log.empty());
    zombie.GetTransform().SetPosition(Vec2{15 + 8.88f + 0.6f, 0});
    s.engine.Frames(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zombie invisible"}));

    // Switched off and on again in view: seen anew.
    s.log.clear();
    zombie.GetTransform().SetPosition(Vec2{15, 0});
    s.engine.Frames(1);
    // Switching off sends no "invisible" line, yet the object is forgotten as seen; that is why
    // the log ends with two "visible" lines and nothing between them.
    zombie.SetActive(false);
    s.engine.Frames(1);
    zombie.SetActive(true);
    s.engine.Frames(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zombie visible", "zombie visible"}));
}

TEST(RenderWorld, ATapReachesTheTopmostRendererUnderIt) {
    VisibilityScene s;
    s.Watched("back", {0, 0});
    GameObject& front = s.Watched("front", {0.3f, 0});
    // The sprites span x -0.5..0.5 and -0.2..0.8, so both cover the centre point. The higher order
    // puts "front" on top, and "back" must hear nothing.
    front.GetComponent<SpriteRenderer>()->SetOrderInLayer(1);
    s.engine.Frames(1);
    s.log.clear();

    Input& input = Input::Instance();
    input.Reset();
    const Vec2 centre = s.camera.WorldToScreen({0, 0});
    const Vec2 empty = s.camera.WorldToScreen({5, 3});
    struct Case {
        Vec2 press, release;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {centre, centre, {"front tapped"}}, {empty, empty, {}}, {centre, empty, {}},  // dragged off: no tap
    };
    for (const Case& c : cases) {
        s.log.clear();
        // Press and release go into separate input frames, so the release is seen as a change from
        // a pressed state. Taps are dispatched after the release, when both positions are known.
        input.BeginFrame();
        input.InjectPointer(0, c.press, true);
        input.BeginFrame();
        input.InjectPointer(0, c.release, false);
        RenderWorld::DispatchTaps(input);
        EXPECT_EQ(s.log, c.heard);
    }
    input.Reset();
}

TEST(RenderWorld, EveryKindOfRendererPutsItsPixelsWhereTheCameraSeesThem) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(80, 40));
    {
        // The engine lives in this inner block so that it is destroyed, with the scene and its
        // renderers, before the device is shut down below.
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
        camera.SetOrthographicSize(2);  // 10 pixels per unit; the view is x -4..4, y -2..2
        camera.SetBackgroundColor(Color::Hex(0x0000ff));
        auto plain = [&](uint8_t r, uint8_t g, uint8_t b) {
            std::vector<unsigned char> px;
            for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, g, b, 255});
            return device.CreateTexture(4, 4, px);
        };

        auto& line = scene.CreateObject("line").AddComponent<LineRenderer>();
        line.SetPoints({{-3.5f, 1.5f}, {-3.0f, 1.0f}, {-2.5f, 1.5f}});
        line.SetWidth(0.4f);
        line.SetColor(Color::Hex(0x00ff00));

        auto& ground = scene.CreateObject("ground").AddComponent<PolygonRenderer>();
        ground.SetPoints({{-2, -2}, {0, -2}, {0, 0}, {-2, 0}});
        ground.SetTexture(plain(255, 0, 0), {0.7f, 0.7f});  // repeats across the shape

        auto& strip = scene.CreateObject("grass").AddComponent<StripRenderer>();
        strip.SetPoints({{0.5f, -1}, {2, -0.8f}, {3.5f, -1}});
        strip.SetWidth(0.6f);
        strip.SetLineAt(0.5f);
        strip.SetTexture(plain(255, 255, 255), 0.5f);
        // The texture is plain white, so the yellow found by the probes must come from this
        // colour.
        strip.SetColor(Color::Hex(0xffff00));

        ParticleSystem::Settings puff;
        // With no steady rate, the burst of one particle at time 0 is the sole source. Speed 0
        // keeps it at the object's position, where its pixel is read later.
        puff.rateOverTime = 0;
        puff.bursts = {{0.0f, 1}};
        puff.startSpeed = {0.0f};
        puff.startSize = {1.0f};
        // Created switched off, so that position and settings are in place before the system
        // starts with SetActive(true).
        GameObject& fx = scene.CreateObject("puff", nullptr, false);
        fx.GetTransform().SetPosition(Vec2{2, 1});
        fx.AddComponent<ParticleSystem>(puff);
        fx.SetActive(true);

        engine.loop.GetHooks().visibility = [] { RenderWorld::UpdateVisibility(); };
        // A frame has to run before the drawing, to start the objects, fire the burst and work out
        // what is visible.
        engine.Frames(1);
        RenderWorld::RenderFrame(engine.scenes, device);
        const std::vector<unsigned char> rgba = device.ReadPixels();
        ASSERT_EQ(rgba.size(), 80u * 40 * 4);
        struct Probe {
            const char* what;
            Vec2 world;
            uint32_t rgb;
        };
        // The points lie inside their shapes, away from blended edges: (3.3, -1) is within 0.03 of
        // the strip's line. The point under the strip is 0.8 below the line, more than the whole
        // width of 0.6, so it must show the background.
        for (Probe p : {Probe{"line", {-3.5f, 1.5f}, 0x00ff00}, Probe{"line join", {-3.0f, 1.0f}, 0x00ff00},
                        Probe{"tiled ground", {-1.0f, -1.0f}, 0xff0000}, Probe{"ground edge", {-0.1f, -0.1f}, 0xff0000},
                        Probe{"strip", {2.0f, -0.8f}, 0xffff00}, Probe{"strip end", {3.3f, -1.0f}, 0xffff00},
                        Probe{"sky", {1.0f, 1.8f}, 0x0000ff}, Probe{"under the strip", {2.0f, -1.6f}, 0x0000ff}}) {
            const Vec2 px = camera.WorldToScreen(p.world);
            // Four bytes per pixel, 80 pixels per row. World x = 2 falls near column (2 + 4) * 10
            // = 60.
            const unsigned char* c = &rgba[(static_cast<int>(px.y) * 80 + static_cast<int>(px.x)) * 4];
            EXPECT_EQ(Color::Hex((c[0] << 16) | (c[1] << 8) | c[2]), Color::Hex(p.rgb)) << p.what;
        }
        const Vec2 puffPixel = camera.WorldToScreen({2, 1});
        const unsigned char* c = &rgba[(static_cast<int>(puffPixel.y) * 80 + static_cast<int>(puffPixel.x)) * 4];
        // Red is tested because the blue background has none, so a high value can only come from
        // the particle.
        EXPECT_GT(c[0], 200) << "the puff is white in its middle";
    }
    device.Shutdown();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace hh
