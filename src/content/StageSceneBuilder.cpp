#include "content/StageSceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraFollow.h"
#include "camera/CameraShake.h"
#include "camera/Parallax.h"
#include "camera/SkyCover.h"
#include "audio/LevelMusicController.h"
#include "content/CarBuilder.h"
#include "content/CarTemplate.h"
#include "content/FlowScenes.h"
#include "content/LevelInterfaceBuilder.h"
#include "content/ObstacleBuilder.h"
#include "content/StageStyle.h"
#include "core/BestRuns.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "flow/RunRecorder.h"
#include "flow/RunReplayer.h"
#include "flow/Finish.h"
#include "flow/LevelController.h"
#include "flow/ObjectCollector.h"
#include "flow/TurboTutorialTrigger.h"
#include "audio/AudioClips.h"
#include "platform/render/ParticleSystem.h"
#include "world/hazards/Geyser.h"
// Zombies: the map's zombies and the geyser's kill zone.
#include "content/ZombieBuilder.h"
#include "world/zombies/GeyserZombieKill.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/os/Screen.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/files/Resources.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StripRenderer.h"
#include "platform/files/TiledMap.h"
#include "text/LevelTextController.h"
#include "ui/level/LevelControls.h"
#include "ui/level/LevelUIController.h"
#include "vehicle/Autopilot.h"
#include "vehicle/CarLoader.h"
#include "vehicle/GhostCar.h"

namespace hh {
namespace {

constexpr float kCameraSize = 11.0f;     // half the view height, world units
constexpr float kGroundTile = 4.0f;      // world units a ground picture repeats across (and the fill down)
constexpr float kGroundTopWidth = 0.8f;  // world units of the grass band over the ground's line
constexpr float kGroundBottomMargin = 30.0f;
// Bodies further than these from the camera sit out the physics steps until it nears: beyond the edges of
// the widest view (four times as wide as high), so that nothing seen ever stops.
constexpr float kSimulatedAhead = 55.0f;   // world units in front of the camera
constexpr float kSimulatedBehind = 50.0f;  // world units behind it (the left wall is 24 behind)
constexpr float kLostBelowGround = 25.0f;  // world units below the lowest ground: fallen out of the stage

// What the builder needs of a map, with safe values when the map cannot be read.
struct StageMap {
    int stage = 1;
    std::vector<Vec2> ground;
    Vec2 start{0.0f, 1.5f};
    Vec2 finishCorner{448.0f, 0.0f};
    Vec2 finishSize{2.0f, 14.0f};
    float groundBottom = -40.0f;
    float groundFriction = 0.9f;  // ice stages lower it in their maps
    int groundLayer = PhysicsLayers::kGround;
    std::vector<TiledMap::Object> scenery;
    std::vector<TiledMap::Object> turboLessons;  // the tutorial's turbo triggers
    std::vector<TiledMap::Object> geysers;
    std::vector<TiledMap::Object> obstacles;  // crate stacks, their markers and lone barrels
    std::vector<TiledMap::Object> zombies;
    std::string file;
    bool standIn = false;  // built flat because the map could not be read: the run must not count
};

StageMap FlatStandIn(const std::string& sceneName) {
    StageMap map;
    map.standIn = true;
    float length = 448.0f;
    if (sceneName.size() == 7 && sceneName.rfind("lvl_", 0) == 0) {
        const int stage = sceneName[4] - '0', section = sceneName[6] - '0';
        if (stage >= 1 && stage <= 6 && section >= 1 && section <= 3) {
            map.stage = stage;
            length = GameData::GetSectionDistance(stage - 1, section - 1);
        }
    }
    map.ground = {{-40.0f, 0.0f}, {length + 90.0f, 0.0f}};
    map.finishCorner = {length, 0.0f};
    return map;
}

StageMap ReadStageMap(const std::string& sceneName) {
    const std::string file = Resources::PathOf("maps/" + sceneName + ".tmx");
    std::string error;
    std::optional<TiledMap> tiled = TiledMap::Load(file, error);
    if (!tiled) {
        Log::Error("stage map " + error + "; building a flat stand-in section");
        return FlatStandIn(sceneName);
    }
    StageMap map;
    map.stage = static_cast<int>(tiled->GetFloat("stage", 1.0f));
    map.groundBottom = tiled->GetFloat("groundBottom", -40.0f);
    for (const auto* terrain : tiled->ObjectsOfType("Terrain"))
        if (terrain->polyline.size() >= 2) {
            map.ground = terrain->polyline;
            map.groundFriction = std::clamp(terrain->GetFloat("friction", 0.9f), 0.0f, 2.0f);
            map.groundLayer = terrain->GetInt("layer", PhysicsLayers::kGround);
            if (!PhysicsLayers::In(PhysicsLayers::kGroundLayers, map.groundLayer)) {
                Log::Error("stage map " + file + ": the Terrain's layer " + std::to_string(map.groundLayer) +
                           " is not a road layer (9, 20 or 22); using 9");
                map.groundLayer = PhysicsLayers::kGround;
            }
        }
    const TiledMap::Object* start = tiled->ObjectsOfType("Start").empty() ? nullptr : tiled->ObjectsOfType("Start")[0];
    const TiledMap::Object* finish = tiled->ObjectsOfType("Finish").empty() ? nullptr
                                                                            : tiled->ObjectsOfType("Finish")[0];
    if (map.ground.empty() || !start || !finish) {
        Log::Error("stage map " + file +
                   ": needs a Terrain polyline, a Start and a Finish object; building a flat stand-in section");
        return FlatStandIn(sceneName);
    }
    map.start = start->position;
    map.finishCorner = finish->position;
    map.finishSize = finish->size;
    if (const TiledMap::ObjectLayer* layer = tiled->FindLayer("scenery"))
        for (const auto& object : layer->objects)
            if (!object.image.empty()) map.scenery.push_back(object);
    for (const auto* lesson : tiled->ObjectsOfType("TurboTutorialTrigger")) map.turboLessons.push_back(*lesson);
    for (const auto* geyser : tiled->ObjectsOfType("Geyser")) map.geysers.push_back(*geyser);
    // Obstacles: the stacks and markers in layer order (markers are placed in that order), and lone barrels.
    map.file = file;
    if (const TiledMap::ObjectLayer* layer = tiled->FindLayer("objects"))
        for (const auto& object : layer->objects)
            if (object.type == "CrateStack" || object.type == "ObstacleId" || object.type == "Barrel")
                map.obstacles.push_back(object);
    // Zombies: every zombie object of the map, whatever its layer.
    for (const TiledMap::ObjectLayer& layer : tiled->Layers())
        for (const auto& object : layer.objects)
            if (ZombieBuilder::IsZombieType(object.type) || object.type == "HangingZombieTrigger")
                map.zombies.push_back(object);
    std::sort(map.ground.begin(), map.ground.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    return map;
}

// Screen pixels per world unit of the stage's view on this screen.
float ViewPixelsPerUnit() {
    const float aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / Screen::Height() : 16.0f / 9.0f;
    return static_cast<float>(Screen::Height()) / (2.0f * CameraFollow::ViewSizeFor(kCameraSize, aspect));
}

// The world units a picture of these pixels covers where it is shown.
using ShownSize = Vec2 (*)(Vec2 pixels);

// The stage's picture, else the first stage's, else none. Its size on screen is known, so that a window may
// keep it at the size it shows; upright ones are never turned.
SpritePtr LoadPicture(const std::string& path, const std::string& fallbackPath, ShownSize shown, bool upright,
                      Color tint = Color::White()) {
    std::string chosen = path;
    if (!Resources::Exists("sprites/" + chosen)) chosen = fallbackPath;
    if (chosen.empty() || !Resources::Exists("sprites/" + chosen)) return nullptr;
    const Vec2 pixels = Sprite::FileSize(chosen);
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return Sprite::Load(chosen);  // its placeholder, and the log line
    const Vec2 units = shown(pixels);
    const float perUnit = ViewPixelsPerUnit();
    return Sprite::Load(chosen,
                        PictureFit{{units.x * perUnit / pixels.x, units.y * perUnit / pixels.y}, upright, tint});
}

// Backdrop pictures are drawn at half the detail of the rest, for their size.
constexpr float kBackdropPixelsPerUnit = 64.0f;
Vec2 BackdropUnits(Vec2 pixels) { return pixels / kBackdropPixelsPerUnit; }

// Drops the corners where the outline runs straight on (flat road), which fill the same and would only
// give the triangulation corners without area.
std::vector<Vec2> WithoutStraightCorners(const std::vector<Vec2>& outline) {
    std::vector<Vec2> kept;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
        if (std::fabs(Vec2::Cross(b - a, c - b)) > 1e-5f) kept.push_back(b);
    }
    return kept.size() >= 3 ? kept : outline;
}

void BuildGround(Scene& scene, const StageMap& map, const StageStyle& style) {
    const StageStyle& farmland = StageStyle::ForStage(1);
    GameObject& ground = scene.CreateObject("ground");
    ground.SetLayer(map.groundLayer);
    auto& edge = ground.AddComponent<EdgeCollider2D>();
    edge.SetPoints(map.ground);
    edge.SetMaterial({map.groundFriction, 0.0f});

    // The body of the ground, in pieces of a few metres: each a simple outline of the road above it and a
    // flat bottom, cheap to fill and skipped whole when the camera does not see it.
    const float bottom = std::min(map.groundBottom, map.ground.front().y - kGroundBottomMargin);
    SpritePtr fillTexture = LoadPicture(
        style.groundFill, farmland.groundFill,
        [](Vec2) {
            return Vec2{kGroundTile, kGroundTile};
        },
        true, style.groundTint);
    constexpr size_t kPointsPerPiece = 16;
    for (size_t first = 0; first + 1 < map.ground.size(); first += kPointsPerPiece) {
        // One segment of overlap with the next piece hides the seam between them.
        const size_t last = std::min(first + kPointsPerPiece, map.ground.size() - 1);
        std::vector<Vec2> outline(map.ground.begin() + static_cast<long>(first),
                                  map.ground.begin() + static_cast<long>(last) + 1);
        // A sliver of overlap with the next piece hides the seam between them.
        outline.back().x += 0.03f;
        outline.push_back({outline.back().x, bottom});
        outline.push_back({map.ground[first].x, bottom});
        outline = WithoutStraightCorners(outline);
        GameObject& piece = scene.CreateObject("groundFill", &ground);
        auto& fill = piece.AddComponent<PolygonRenderer>();
        fill.SetPoints(outline);
        fill.SetSortingLayer("Default");
        fill.SetOrderInLayer(10);
        if (fillTexture) {
            fill.SetTexture(fillTexture->GetTexture(), {kGroundTile, kGroundTile});  // tinted as it was decoded
        } else {
            fill.SetColor(Color::Hex(0x6b4a2f));
        }
    }

    GameObject& top = scene.CreateObject("groundTop", &ground);
    auto& strip = top.AddComponent<StripRenderer>();
    strip.SetPoints(map.ground);
    strip.SetWidth(kGroundTopWidth);
    strip.SetLineAt(1.0f - 0.25f / kGroundTopWidth);  // the road surface lies a quarter unit below the band's top
    strip.SetSortingLayer("Default");
    strip.SetOrderInLayer(11);
    // The band bends along the road, so it is never upright.
    if (SpritePtr band = LoadPicture(
            style.groundTop, farmland.groundTop,
            [](Vec2) {
                return Vec2{kGroundTile, kGroundTopWidth};
            },
            false, style.groundTint)) {
        strip.SetTexture(band->GetTexture(), kGroundTile);
    } else {
        strip.SetColor(Color::Hex(0x5f9e3a));
    }
}

// The physics follows the camera: far bodies wait, and what falls out of the stage is gone for good.
void FollowCameraWithPhysics(Scene& scene, const StageMap& map, const Transform& camera) {
    float lowest = std::min(map.groundBottom, map.ground.front().y - kGroundBottomMargin);
    for (Vec2 p : map.ground) lowest = std::min(lowest, p.y);
    scene.Service<PhysicsWorld2D>().Region().Configure(
        {&camera, kSimulatedAhead, kSimulatedBehind, lowest - kLostBelowGround});
}

void BuildScenery(Scene& scene, const StageMap& map) {
    GameObject& root = scene.CreateObject("scenery");
    for (const TiledMap::Object& object : map.scenery) {
        std::string path = object.image;
        if (path.rfind("../sprites/", 0) == 0) path = path.substr(11);
        if (!Resources::Exists("sprites/" + path)) continue;
        SpritePtr sprite = Sprite::Load(path);
        GameObject& prop = scene.CreateObject(object.name, &root);
        const Vec2 size = sprite->Size();
        const Vec2 scale{size.x > 0 ? object.size.x / size.x : 1.0f, size.y > 0 ? object.size.y / size.y : 1.0f};
        // Tile objects sit on their bottom-left corner; the picture is held by its own pivot.
        const Vec2 pivotOffset{(sprite->Pivot().x) * object.size.x, sprite->Pivot().y * object.size.y};
        prop.GetTransform().SetPosition(Vec3{object.position + pivotOffset, 2.0f});
        prop.GetTransform().SetLocalScale(Vec3{scale.x, scale.y, 1.0f});
        auto& renderer = prop.AddComponent<SpriteRenderer>(sprite);
        renderer.SetFlipX(object.flippedX);
        renderer.SetSortingLayer("Default");
        renderer.SetOrderInLayer(5);
    }
}

// One parallax band of tiles; its far pictures move with most of the camera's movement.
Parallax& BuildBackdropLayer(Scene& scene, const std::string& name, SpritePtr picture, float speed, float tileBottom,
                             int order, Transform& camera) {
    GameObject& root = scene.CreateObject(name, nullptr, false);
    auto& parallax = root.AddComponent<Parallax>();
    parallax.cameraTransform = &camera;
    parallax.stageCamera = camera.Owner().GetComponent<Camera>();
    parallax.parallaxSpeed = {speed, 0.0f, 0.0f};
    const float width = picture->Size().x;
    parallax.parallaxCameraOffset = width * 0.25f;
    // Four tiles, so that views up to about four times as wide as high stay covered between recycles.
    for (int i = 0; i < 4; ++i) {
        GameObject& tile = scene.CreateObject(name + "_" + std::to_string(i), &root);
        tile.GetTransform().SetLocalPosition(Vec3{(i - 1) * width, tileBottom + picture->Size().y * 0.5f, 0.0f});
        auto& renderer = tile.AddComponent<SpriteRenderer>(picture);
        renderer.SetSortingLayer("Background");
        renderer.SetOrderInLayer(order);
        parallax.layers.push_back(&tile.GetTransform());
    }
    root.SetActive(true);
    return parallax;
}

// A vent with a steam jet over it. Its body is dynamic but weightless and never pushed (its collider is a
// trigger), because Box2D only lets a dynamic body meet the collector on the kinematic wall.
void BuildGeyser(Scene& scene, const TiledMap::Object& place, const StageStyle& style) {
    const float jetHeight = place.GetFloat("jetHeight", 7.0f);
    GameObject& root = scene.CreateObject("geyser", nullptr, false);
    root.SetLayer(PhysicsLayers::kGeysers);
    root.GetTransform().SetPosition(place.position);
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    auto& zone = root.AddComponent<BoxCollider2D>();
    zone.SetSize({2.0f, jetHeight});
    zone.SetOffset({0.0f, jetHeight * 0.5f});
    zone.SetTrigger(true);
    // The vent is drawn by the geyser's own object, so that its coming into view starts the jet.
    if (Resources::Exists("sprites/" + style.geyserVent)) {
        auto picture = std::make_shared<Sprite>(*Sprite::Load(style.geyserVent));
        picture->SetPivot({0.5f, 0.08f});
        root.AddComponent<SpriteRenderer>(picture).SetOrderInLayer(12);
    }
    GameObject& jet = scene.CreateObject("jet", &root);
    jet.GetTransform().SetLocalPosition(Vec2{0.0f, 0.22f});
    ParticleSystem::Settings steam;
    steam.playOnAwake = false;
    steam.rateOverTime = 40.0f;
    steam.startLifetime = {0.9f, 1.3f};
    steam.startSpeed = {jetHeight * 0.8f, jetHeight * 1.0f};
    steam.startSize = {0.5f, 0.9f};
    steam.startRotation = {0.0f, 360.0f};
    steam.angularVelocity = {-60.0f, 60.0f};
    steam.coneAngle = 6.0f;
    steam.gravityModifier = 0.35f;
    steam.colorOverLifetime = ColorGradient{{{0.0f, Color::White().WithAlpha(0.9f)},
                                             {0.7f, Color::White().WithAlpha(0.6f)},
                                             {1.0f, Color::White().WithAlpha(0.0f)}}};
    steam.sizeOverLifetime = FloatCurve::Between(0.6f, 2.2f);
    if (Resources::Exists("sprites/obstacles/fx_steam.png")) steam.sprite = Sprite::Load("obstacles/fx_steam.png");
    auto& particles = jet.AddComponent<ParticleSystem>(steam);
    particles.SetOrderInLayer(13);
    auto& geyser = root.AddComponent<Geyser>();
    geyser.particles = &particles;
    geyser.mainObject = &root;
    geyser.audioSource.SetClip(AudioClips::Get(AudioClips::kGeyserLoop));
    geyser.audioSource.SetLoop(true);
    geyser.audioSource.SetVolume(0.0f);
    // Zombies: the jet throws up any zombie that walks into it.
    root.AddComponent<GeyserZombieKill>().force = place.GetFloat("force", 10000.0f);
    root.SetActive(true);
}

// The ghost of the section's best run, when the player wants one and the section has one (a stand-in for
// a map that could not be read has other ground than the ghost drove on).
void BuildBestRunGhost(Scene& scene, const std::string& sceneName, LevelController& level, LevelUIController& ui) {
    int stage = 0, section = 0;
    if (RunRecorder::replay || !GameData::IsGhostEnabled() || GameData::ShowTutorial() || level.standInSection ||
        !BestRuns::SectionOfScene(sceneName, stage, section))
        return;
    std::optional<RunRecording> best = BestRuns::Load(stage, section);
    if (!best) return;
    Log::Info("the ghost of the best run of section " + std::to_string(stage) + "-" + std::to_string(section) +
              (best->finished ? " (finished in " + std::to_string(best->time) + " s)"
                              : " (" + std::to_string(best->distance) + " units)") +
              " drives along");
    GhostCar& ghost = BuildGhostCar(scene, std::move(*best));
    ghost.level = &level;
    ghost.placeMarker = [&ui](float worldX) { ui.PlaceGhostMarker(worldX); };
}

// Who drives the car besides the player's hands: a replay, or the bot.
RunReplayer* AddDriver(LevelUIController& ui, Autopilot*& bot) {
    ui.replaying = RunRecorder::replay != nullptr;
    if (!RunRecorder::replay) {
        if (Autopilot::enabledForRuns) {
            bot = &ui.Object().AddComponent<Autopilot>();
            bot->screen = &ui;
        }
        return nullptr;
    }
    auto& replayer = ui.Object().AddComponent<RunReplayer>();
    replayer.run = RunRecorder::replay;
    return &replayer;
}

// The run's recording, told of the run's end by the run controller; it wakes once the controller has.
GameObject& AddRunRecorder(Scene& scene, const std::string& sceneName, LevelController& level) {
    GameObject& object = scene.CreateObject("RunRecorder", nullptr, false);
    auto& recorder = object.AddComponent<RunRecorder>();
    recorder.sceneName = sceneName;
    recorder.level = &level;
    level.recorder = &recorder;
    return object;
}

// The camera and the behaviours that move it: the follow of the car and the shake of explosions.
struct StageCamera {
    GameObject& object;
    Camera& camera;
    CameraFollow& follow;
};

StageCamera BuildStageCamera(Scene& scene, const StageMap& map, const StageStyle& style) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(kCameraSize);
    camera.SetBackgroundColor(style.skyColor);
    cameraObject.GetTransform().SetPosition(Vec3{map.start, -10.0f});
    auto& shake = cameraObject.AddComponent<CameraShake>();
    shake.mainCamera = &camera;
    auto& follow = cameraObject.AddComponent<CameraFollow>();
    follow.gameCamera = &camera;
    return {cameraObject, camera, follow};
}

// The sky, which hangs on the camera and covers any view.
void BuildSky(Scene& scene, const StageStyle& style, const StageCamera& camera) {
    const StageStyle& farmland = StageStyle::ForStage(1);
    // Wide enough for any screen up to 21:9 with the narrow-screen view enlargement; wider and taller
    // views stretch it further.
    constexpr float height = kCameraSize * 2.0f * 1.13f;
    SpritePtr sky = LoadPicture(
        style.backdropFolder + "/sky.png", farmland.backdropFolder + "/sky.png",
        [](Vec2) {
            return Vec2{height * 2.4f, height};
        },
        true, style.backdropTint);
    if (!sky) return;
    sky->SetPixelsPerUnit(kBackdropPixelsPerUnit);
    GameObject& skyObject = scene.CreateObject("sky", &camera.object);
    skyObject.GetTransform().SetLocalPosition(Vec3{0.0f, 0.0f, 40.0f});
    skyObject.GetTransform().SetLocalScale(Vec3{height * 2.4f / sky->Size().x, height / sky->Size().y, 1.0f});
    auto& cover = skyObject.AddComponent<SkyCover>();
    cover.viewCamera = &camera.camera;
    cover.pictureSize = sky->Size();
    cover.minimumSize = {height * 2.4f, height};
    auto& renderer = skyObject.AddComponent<SpriteRenderer>(sky);
    renderer.SetSortingLayer("Background");
    renderer.SetOrderInLayer(0);
}

// The sky, then far and near bands that scroll behind the road. Returns the band the run controller
// moves (the far one, with the near one linked to it), or none when the stage has no bands.
Parallax* BuildBackdrop(Scene& scene, const StageStyle& style, const StageCamera& camera) {
    const StageStyle& farmland = StageStyle::ForStage(1);
    Transform& cameraTransform = camera.object.GetTransform();
    BuildSky(scene, style, camera);
    Parallax* farLayer = nullptr;
    if (SpritePtr far = LoadPicture(style.backdropFolder + "/far.png", farmland.backdropFolder + "/far.png",
                                    BackdropUnits, true, style.backdropTint)) {
        far->SetPixelsPerUnit(kBackdropPixelsPerUnit);
        farLayer = &BuildBackdropLayer(scene, "backdropFar", far, style.farSpeed, -9.0f, 10, cameraTransform);
    }
    if (SpritePtr nearTiles = LoadPicture(style.backdropFolder + "/near.png", farmland.backdropFolder + "/near.png",
                                          BackdropUnits, true, style.backdropTint)) {
        nearTiles->SetPixelsPerUnit(kBackdropPixelsPerUnit);
        auto& nearLayer = BuildBackdropLayer(scene, "backdropNear", nearTiles, style.nearSpeed, -8.0f, 20,
                                             cameraTransform);
        nearLayer.parallaxOffset = {0.0f, -1.5f, 5.0f};
        // The tile the run starts on shows the stage's landmark until it first scrolls away.
        if (SpritePtr landmark = LoadPicture(style.backdropFolder + "/near_first.png", "", BackdropUnits, true,
                                             style.backdropTint)) {
            landmark->SetPixelsPerUnit(kBackdropPixelsPerUnit);
            nearLayer.layers[1]->Owner().GetComponent<SpriteRenderer>()->SetSprite(landmark);
            nearLayer.isFirstDiff = true;
        }
        if (farLayer) farLayer->linkedLayers.push_back(&nearLayer);
        else farLayer = &nearLayer;
    }
    return farLayer;
}

struct StartAndFinish {
    Transform& start;
    Transform& finish;
};

// Where the car starts, where the section ends, and the trigger on the finish line.
StartAndFinish BuildStartAndFinish(Scene& scene, const StageMap& map) {
    GameObject& start = scene.CreateObject("startPosition");
    start.GetTransform().SetPosition(map.start);
    GameObject& finish = scene.CreateObject("finishPosition");
    finish.GetTransform().SetPosition(Vec2{map.finishCorner.x, map.finishCorner.y});
    GameObject& finishTrigger = scene.CreateObject("Finish");
    finishTrigger.GetTransform().SetPosition(map.finishCorner + map.finishSize * 0.5f);
    auto& finishBox = finishTrigger.AddComponent<BoxCollider2D>();
    finishBox.SetSize(map.finishSize);
    finishBox.SetTrigger(true);
    finishTrigger.AddComponent<Finish>();
    return {start.GetTransform(), finish.GetTransform()};
}

void BuildTurboLessons(Scene& scene, const StageMap& map) {
    for (const TiledMap::Object& lesson : map.turboLessons) {
        GameObject& trigger = scene.CreateObject("turboTutorialTrigger");
        trigger.GetTransform().SetPosition(lesson.Centre());
        auto& box = trigger.AddComponent<BoxCollider2D>();
        box.SetSize(lesson.size);
        box.SetTrigger(true);
        trigger.AddComponent<TurboTutorialTrigger>();
    }
}

// The wall behind the car, and the collector on it that puts away what falls behind.
GameObject& BuildLeftWall(Scene& scene, const StageMap& map) {
    GameObject& wall = scene.CreateObject("leftWall");
    wall.GetTransform().SetPosition(map.start);
    auto& wallBody = wall.AddComponent<Rigidbody2D>();
    wallBody.SetBodyType(RigidbodyType2D::Kinematic);
    auto& wallBox = wall.AddComponent<BoxCollider2D>();
    wallBox.SetSize({1.0f, 200.0f});
    GameObject& collector = scene.CreateObject("objectCollector", &wall);
    collector.GetTransform().SetLocalPosition(Vec2{1.5f, 0.0f});
    auto& collectorBox = collector.AddComponent<BoxCollider2D>();
    collectorBox.SetSize({1.0f, 200.0f});
    collectorBox.SetTrigger(true);
    collector.AddComponent<ObjectCollector>();
    return wall;
}

// The car loader comes before the run controller, which asks it for the car when it wakes.
void BuildCarLoader(Scene& scene) {
    GameObject& loaderObject = scene.CreateObject("CarLoader", nullptr, false);
    auto& loader = loaderObject.AddComponent<CarLoader>();
    SetCarTemplates(loader);
    loaderObject.SetActive(true);
}

// The interface, the music, the texts and the run controller that ties them to the car, its recording
// and the ghost of the best run.
void BuildRun(Scene& scene, const std::string& sceneName, const StageMap& map, const StageCamera& camera,
              Parallax* backdrop, const StartAndFinish& ends) {
    LevelControls* controls = nullptr;
    LevelUIController& ui = BuildLevelInterface(scene, controls);
    Autopilot* bot = nullptr;
    RunReplayer* replayer = AddDriver(ui, bot);
    GameObject& music = scene.CreateObject("MusicController");
    music.SetTag("MusicController");
    auto& musicController = music.AddComponent<LevelMusicController>();
    GameObject& texts = scene.CreateObject("LevelTexts");
    auto& textController = texts.AddComponent<LevelTextController>();

    GameObject& levelObject = scene.CreateObject("LevelController", nullptr, false);
    auto& level = levelObject.AddComponent<LevelController>();
    level.camerafollow = &camera.follow;
    level.parallax = backdrop;
    level.levelUIController = &ui;
    ui.run = &level;
    if (bot) bot->run = &level;
    level.levelMusicController = &musicController;
    level.levelTextController = &textController;
    level.startPosition = &ends.start;
    level.finishPosition = &ends.finish;
    level.standInSection = map.standIn;
    GameObject& recorderObject = AddRunRecorder(scene, sceneName, level);
    if (replayer) replayer->level = &level;
    levelObject.SetActive(true);
    recorderObject.SetActive(true);
    BuildBestRunGhost(scene, sceneName, level, ui);
}

}  // namespace

void BuildStageScene(Scene& scene, const std::string& sceneName) {
    AddBootstrap(scene);
    RunRecorder::SeedRun();
    const StageMap map = ReadStageMap(sceneName);
    const StageStyle& style = StageStyle::ForStage(map.stage);

    StageCamera camera = BuildStageCamera(scene, map, style);
    Parallax* backdrop = BuildBackdrop(scene, style, camera);
    BuildGround(scene, map, style);
    FollowCameraWithPhysics(scene, map, camera.object.GetTransform());
    BuildScenery(scene, map);
    // Crates, planks and barrels: pools, stacks waiting for the car, lone barrels.
    BuildStageObstacles(scene, map.stage, map.obstacles, map.file);
    const StartAndFinish ends = BuildStartAndFinish(scene, map);
    BuildTurboLessons(scene, map);
    for (const TiledMap::Object& geyser : map.geysers) BuildGeyser(scene, geyser, style);
    // Zombies: asleep where the map puts them; barrels can hit them.
    ZombieBuilder::ConnectHazards();
    ZombieBuilder::BuildAll(scene, map.zombies);
    camera.follow.leftWall = &BuildLeftWall(scene, map);
    BuildCarLoader(scene);
    BuildRun(scene, sceneName, map, camera, backdrop, ends);
}

}  // namespace hh
