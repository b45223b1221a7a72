#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RenderWorld.h"
#include "platform/SortingLayer.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// A one-unit sprite without a picture: enough for bounds and order.
SpritePtr UnitSprite() { return std::make_shared<Sprite>(nullptr, PixelRect{0, 0, 128, 128}); }

struct Watcher : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(Object().Name() + " visible"); }
    void OnBecameInvisible() override { log->push_back(Object().Name() + " invisible"); }
    void OnTap() override { log->push_back(Object().Name() + " tapped"); }
};

struct VisibilityScene {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    std::vector<std::string> log;
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();

    VisibilityScene() {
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
        {"front", "Foreground", 0, 0},  {"sky", "Background", 5, 0},      {"near", "Default", 1, -1},
        {"far", "Default", 1, 3},       {"first", "Default", 1, 0},       {"second", "Default", 1, 0},
        {"low", "Default", -2, 0},      {"unknown layer", "Nowhere", -3, 0},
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
    EXPECT_EQ(drawn, (std::vector<std::string>{"sky", "unknown layer", "low", "far", "first", "second", "near", "front"}));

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
    s.engine.Frames(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zombie visible", "crate invisible"}));

    // A sprite whose edge still overlaps the view counts as seen.
    s.log.clear();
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
        {centre, centre, {"front tapped"}},
        {empty, empty, {}},
        {centre, empty, {}},  // dragged off: no tap
    };
    for (const Case& c : cases) {
        s.log.clear();
        input.BeginFrame();
        input.InjectPointer(0, c.press, true);
        input.BeginFrame();
        input.InjectPointer(0, c.release, false);
        RenderWorld::DispatchTaps(input);
        EXPECT_EQ(s.log, c.heard);
    }
    input.Reset();
}

}  // namespace
}  // namespace hh
