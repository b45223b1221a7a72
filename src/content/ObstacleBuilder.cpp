/*
 * Turns a stage map's objects into breakable crates and planks, exploding barrels, and the pools
 * and stacks that supply them. Each kind of obstacle is described by a Prefab whose build function
 * runs for every copy made, adding the picture, body, collider and behaviour and linking them by
 * pointer. Fragments come from a text table that is parsed on first use and then shared.
 * BuildStageObstacles fills the pools first, then makes the stacks, then hangs the markers on
 * them, because markers need both the stacks and a picture loaded with the pools. Objects that
 * wait for later links are created inactive and switched on only once those links are set.
 */
#include "content/ObstacleBuilder.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/PhysicsLayers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/files/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "world/hazards/Explosion.h"
#include "world/hazards/LevelObjectPooler.h"
#include "world/hazards/ObjectPooler.h"
#include "world/hazards/Obstacle.h"
#include "world/hazards/ObstacleId.h"
#include "world/hazards/ObstaclePart.h"
#include "world/hazards/ObstacleSpawner.h"

namespace hh {
namespace {

constexpr const char* kPartsFile = "sprites/obstacles/parts.txt";
constexpr const char* kSortingLayer = "Default";
constexpr int kObstacleOrder = 50;  // in front of the road, behind the car
constexpr int kMarkerOrder = 49;
constexpr int kPoolSize = 20;  // copies of each kind the stage uses
constexpr float kObstacleFriction = 0.6f;
constexpr float kPartColliderShrink = 0.85f;  // fragments a little smaller than their picture, so they part
constexpr int kPlankWeightId = 0;             // planks weigh as the lightest crates
constexpr float kBarrelMass = 3.0f;           // kg
// Shared by the fire and the smoke. The last smoke puff starts at 0.05 s and lives at most 1.1 s,
// so it is gone by 1.15 s, within this time.
constexpr float kBarrelBurstSeconds = 1.2f;

// Takes a path relative to sprites/ and returns null, with a log line, when the picture is
// missing. Callers must therefore choose a size of their own when there is no sprite to ask.
SpritePtr LoadObstacleSprite(const std::string& picture) {
    if (!Resources::Exists("sprites/" + picture)) {
        Log::Warn("obstacle picture sprites/" + picture + " is missing; the obstacle is drawn without it");
        return nullptr;
    }
    return Sprite::Load(picture);
}

// The renderer is added even for a null sprite, so the obstacle, fragment or marker that keeps a
// pointer to it has one to hold.
SpriteRenderer& AddPicture(GameObject& object, SpritePtr sprite, int order) {
    auto& renderer = object.AddComponent<SpriteRenderer>(std::move(sprite));
    renderer.SetSortingLayer(kSortingLayer);
    renderer.SetOrderInLayer(order);
    return renderer;
}

// A breakable box: the whole picture with its body and collider, and its fragments as inactive children.
void BuildBreakable(GameObject& root, const std::string& picture, int weightId, float density) {
    root.SetLayer(PhysicsLayers::kObstacles);
    SpritePtr sprite = LoadObstacleSprite(picture);
    // Without a picture the box falls back to one unit square, so the collider still has an area.
    const Vec2 size = sprite ? sprite->Size() : Vec2{1.0f, 1.0f};
    auto& renderer = AddPicture(root, sprite, kObstacleOrder);
    auto& body = root.AddComponent<Rigidbody2D>();
    auto& box = root.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    // Crates and planks set a density here and no mass, whereas the barrel sets its mass outright.
    box.SetDensity(density);
    box.SetMaterial({kObstacleFriction, 0.0f});
    auto& obstacle = root.AddComponent<Obstacle>();
    obstacle.id = weightId;
    obstacle.spriteRenderer = &renderer;
    obstacle.rb2D = &body;
    obstacle.boxColl2D = &box;

    // The key is the full path below sprites/, so it must match the "obstacles/" prefix that
    // ParseObstacleParts puts before each name. An obstacle with no entry is still complete, only
    // its obstacleParts list stays empty.
    const auto found = ObstacleParts().find(picture);
    if (found == ObstacleParts().end()) return;
    for (const ObstaclePartLayout& layout : found->second) {
        GameObject& fragment = root.OwnerScene().CreateObject(layout.picture, &root, false);
        fragment.SetLayer(PhysicsLayers::kDebris);
        // The offset is measured from the centre of the whole picture, so as a local position it
        // lays the fragment over its own place however the obstacle is moved or turned.
        fragment.GetTransform().SetLocalPosition(Vec3{layout.offset, 0.0f});
        auto& fragmentRenderer = AddPicture(fragment, LoadObstacleSprite(layout.picture), kObstacleOrder + 1);
        auto& fragmentBody = fragment.AddComponent<Rigidbody2D>();
        auto& fragmentBox = fragment.AddComponent<BoxCollider2D>();
        // A fragment 0.4 units wide gets a collider 0.34 wide, which leaves 0.03 free on each
        // side.
        fragmentBox.SetSize(layout.size * kPartColliderShrink);
        fragmentBox.SetDensity(density);
        auto& part = fragment.AddComponent<ObstaclePart>();
        // The links run both ways: each part knows its obstacle, and the obstacle lists its parts
        // in the order of the table's lines.
        part.obstacle = &obstacle;
        part.spriteRenderer = &fragmentRenderer;
        part.rb2D = &fragmentBody;
        obstacle.obstacleParts.push_back(&part);
    }
}

// Gives the suffix for plank file names: none up to stage 3, steel for 4 and 5, ice from 6 on.
std::string StageMaterial(int stage) {
    if (stage == 4 || stage == 5) return "_steel";
    if (stage >= 6) return "_ice";
    return "";
}

// Stage 4 with plank 1 gives "obstacles/plank_long_steel.png". Any number other than 1 means the
// short plank.
std::string PlankPicture(int stage, int plankNumber) {
    return std::string("obstacles/") + (plankNumber == 1 ? "plank_long" : "plank_short") + StageMaterial(stage) +
           ".png";
}

// The change after stage 4 must agree with the barrel pools in BuildStageObstacles, which use the
// same limit to decide which of the two is filled.
std::string BarrelPicture(int stage) { return stage > 4 ? "obstacles/barrel_toxic.png" : "obstacles/barrel.png"; }

// Unlike LoadObstacleSprite this says nothing when the picture is missing; the effect's settings
// then carry a null sprite.
SpritePtr EffectSprite(const std::string& name) {
    const std::string path = "obstacles/fx_" + name + ".png";
    return Resources::Exists("sprites/" + path) ? Sprite::Load(path) : nullptr;
}

// A short bright flash at the heart of the blast.
ParticleSystem::Settings FlashSettings() {
    ParticleSystem::Settings s;
    s.duration = 0.2f;
    s.looping = false;
    // The effect must wait for the explosion; playing on awake would set it off as soon as the
    // barrel appears.
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 2}};
    s.startLifetime = {0.12f, 0.2f};
    s.startSpeed = {0.0f};
    s.startSize = {3.0f, 3.6f};
    s.colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.0f));
    s.sizeOverLifetime = FloatCurve::Between(0.7f, 1.2f);
    s.sprite = EffectSprite("flash");
    return s;
}

// Dark smoke that rises and spreads after the fire.
ParticleSystem::Settings SmokeSettings() {
    ParticleSystem::Settings s;
    s.duration = kBarrelBurstSeconds;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    // The smoke starts 0.05 s after the first fire burst, so the flash and flames are seen before
    // it.
    s.bursts = {{0.05f, 10}};
    s.startLifetime = {0.7f, 1.1f};
    s.startSpeed = {0.8f, 2.5f};
    s.startSize = {0.8f, 1.4f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-40.0f, 40.0f};
    s.shape = ParticleSystem::Shape::Circle;
    s.radius = 0.5f;
    s.gravityModifier = -0.05f;
    // Only the alpha changes between the two colours, so the smoke fades out without shifting its
    // tint.
    s.colorOverLifetime = ColorGradient::Between(Color{0.35f, 0.32f, 0.3f, 0.8f}, Color{0.35f, 0.32f, 0.3f, 0.0f});
    s.sizeOverLifetime = FloatCurve::Between(0.8f, 2.0f);
    s.sprite = EffectSprite("smoke");
    return s;
}

ParticleSystem::Settings BurstSettings() {
    ParticleSystem::Settings s;
    s.duration = kBarrelBurstSeconds;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    // With no steady rate, the bursts are the whole supply: 24 particles at once and 12 more at
    // 0.05 s, 36 in all.
    s.bursts = {{0.0f, 24}, {0.05f, 12}};
    s.startLifetime = {0.35f, 0.9f};
    s.startSpeed = {2.0f, 7.0f};
    s.startSize = {0.6f, 1.6f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-90.0f, 90.0f};
    s.shape = ParticleSystem::Shape::Circle;
    s.radius = 0.4f;
    s.gravityModifier = -0.1f;  // hot gas rises a little
    s.colorOverLifetime = ColorGradient::Between(Color::White(), Color{0.25f, 0.2f, 0.2f, 0.0f});
    s.sizeOverLifetime = FloatCurve::Between(0.6f, 1.4f);
    s.sprite = EffectSprite("fireball");
    return s;
}

// Where the centre of a Tiled box ends up: Tiled turns a box about its top-left corner.
Vec2 BoxCentre(const TiledMap::Object& object) {
    // The position is the box's lower-left corner with y up, so the turning point lies one height
    // above it. A box at (10, 2) of size 2 by 1 has its corner at (10, 3). Unturned, its centre is
    // (11, 2.5); turned by 90 degrees it is (10.5, 4).
    const Vec2 topLeft{object.position.x, object.position.y + object.size.y};
    const float radians = object.rotation * 3.14159265f / 180.0f;
    // The y half is negative because the centre lies below the top-left corner when y points up.
    const Vec2 half{object.size.x * 0.5f, -object.size.y * 0.5f};
    return {topLeft.x + half.x * std::cos(radians) - half.y * std::sin(radians),
            topLeft.y + half.x * std::sin(radians) + half.y * std::cos(radians)};
}

// Reads a comma-separated list and keeps its order and duplicates: "2, 0,x,5" gives 2, 0, 5. Empty
// text gives an empty list.
std::vector<int> ParseKinds(const std::string& text) {
    std::vector<int> kinds;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) try {
                // stoi skips leading spaces and throws on text that is no number or does not fit
                // an int; such an item is dropped and the rest still count.
                kinds.push_back(std::stoi(item));
            } catch (const std::exception&) {}
    return kinds;
}

// A pool the stage uses is filled at load and never grows. One it does not use starts empty and makes
// copies only if asked (a stage scene opened while the progress is on another stage).
ObjectPooler& AddPool(Scene& scene, GameObject& root, const std::string& name, Prefab prefab, bool used) {
    GameObject& object = scene.CreateObject(name, &root);
    // The object is off while the fields are set, so the pool cannot wake before it has its prefab
    // and amount.
    object.SetActive(false);
    auto& pool = object.AddComponent<ObjectPooler>();
    pool.pooledObject = std::move(prefab);
    pool.pooledAmount = used ? kPoolSize : 0;
    pool.canGrow = !used;
    object.SetActive(true);
    return pool;
}

}  // namespace

ObstaclePartsTable ParseObstacleParts(const std::string& text, const std::string& fileName) {
    ObstaclePartsTable table;
    std::stringstream lines(text);
    std::string line;
    // The count goes up in the loop header, so lines skipped by continue are counted too and the
    // logged number matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::stringstream fields(line);
        std::string fragment, whole;
        ObstaclePartLayout layout;
        if (!(fields >> fragment)) continue;  // blank or comment
        // The sizes are compared only after all six fields were read. A size of zero or less is
        // refused because it would give the fragment a collider without area.
        if (!(fields >> whole >> layout.offset.x >> layout.offset.y >> layout.size.x >> layout.size.y) ||
            layout.size.x <= 0.0f || layout.size.y <= 0.0f) {
            Log::Warn(fileName + ":" + std::to_string(number) +
                      ": expected '<fragment> <whole picture> <offset x> <offset y> <width> <height>'; line skipped");
            continue;
        }
        layout.picture = "obstacles/" + fragment;
        // Lines for the same whole picture add up in file order and need not stand together. The
        // line "crate_wood_1.png crate_wood.png -0.25 0.25 0.5 0.5" adds one fragment under
        // "obstacles/crate_wood.png".
        table["obstacles/" + whole].push_back(layout);
    }
    return table;
}

// The static is filled on the first call and kept until the program ends, so the reference stays
// valid. A failed read is kept as well: the table stays empty, and the warning appears once.
const ObstaclePartsTable& ObstacleParts() {
    static const ObstaclePartsTable table = [] {
        const std::optional<std::string> text = Resources::ReadFile(kPartsFile);
        if (!text) {
            Log::Warn(std::string(kPartsFile) + ": cannot be read; crates break without fragments");
            return ObstaclePartsTable{};
        }
        return ParseObstacleParts(*text, kPartsFile);
    }();
    return table;
}

// A kind is its position in this list. StageCrateKinds and the pooler's crate lists count by that
// position, so inserting or reordering entries changes which crates the stages get.
const std::vector<CrateKind>& CrateKinds() {
    // Heavier crates on the later stages.
    static const std::vector<CrateKind> kinds = {
        {"obstacles/crate_wood.png", 0}, {"obstacles/crate_plank.png", 1}, {"obstacles/crate_desert.png", 3},
        {"obstacles/crate_dark.png", 6}, {"obstacles/crate_metal.png", 9}, {"obstacles/crate_steel.png", 12},
        {"obstacles/crate_ice.png", 15},
    };
    return kinds;
}

// Stage 5 gives kinds 5 and 4, the steel and metal crates with weight indexes 12 and 9. A stage
// outside 1 to 6 gets an empty list, and then no crate pool is filled in advance.
const std::vector<int>& StageCrateKinds(int stage) {
    static const std::vector<int> lists[6] = {{0, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 4}, {6}};
    static const std::vector<int> none;
    return stage >= 1 && stage <= 6 ? lists[stage - 1] : none;
}

Prefab CrateTemplate(const std::string& picture, int weightId) {
    // The picture and weight are captured by value because the build function runs when a copy is
    // made, after this call has returned.
    return Prefab("crate", [picture, weightId](GameObject& root) { BuildBreakable(root, picture, weightId, 1.0f); });
}

Prefab PlankTemplate(int stage, int plankNumber) {
    const std::string picture = PlankPicture(stage, plankNumber);
    return Prefab("plank" + std::to_string(plankNumber),
                  [picture](GameObject& root) { BuildBreakable(root, picture, kPlankWeightId, 1.0f); });
}

Prefab BarrelTemplate(int stage) {
    const std::string picture = BarrelPicture(stage);
    return Prefab("barrel", [picture](GameObject& root) {
        root.SetLayer(PhysicsLayers::kObstacles);
        SpritePtr sprite = LoadObstacleSprite(picture);
        auto& renderer = AddPicture(root, sprite, kObstacleOrder);
        auto& body = root.AddComponent<Rigidbody2D>();
        body.SetMass(kBarrelMass);
        auto& box = root.AddComponent<BoxCollider2D>();
        // Without a picture the barrel is taken as 1.1 high; half of that is the 0.55 by which
        // lone barrels are raised.
        box.SetSize(sprite ? sprite->Size() : Vec2{0.8f, 1.1f});
        box.SetMaterial({kObstacleFriction, 0.0f});
        // Smoke behind the fire, the flash over it, all over the car.
        auto addEffect = [&root](const char* name, ParticleSystem::Settings settings, int order) -> ParticleSystem& {
            GameObject& effect = root.OwnerScene().CreateObject(name, &root);
            auto& particles = effect.AddComponent<ParticleSystem>(std::move(settings));
            particles.SetSortingLayer(kSortingLayer);
            // The orders passed in are added to the obstacle order, so smoke, fire and flash are
            // drawn at 109, 110 and 111.
            particles.SetOrderInLayer(kObstacleOrder + order);
            return particles;
        };
        ParticleSystem& smoke = addEffect("smoke", SmokeSettings(), 59);
        ParticleSystem& particles = addEffect("explosion", BurstSettings(), 60);
        ParticleSystem& flash = addEffect("flash", FlashSettings(), 61);
        auto& explosion = root.AddComponent<Explosion>();
        // The fire is the explosion's main effect, and the smoke and flash go along as extras.
        // Another effect must be listed here too, or the explosion has no link to it.
        explosion.extraParticles = {&smoke, &flash};
        explosion.barrelsRenderer = &renderer;
        explosion.explosionParticles = &particles;
        explosion.collider = &box;
        explosion.rigidBody = &body;
    });
}

void BuildStageObstacles(Scene& scene, int stage, const std::vector<TiledMap::Object>& objects,
                         const std::string& mapFile) {
    // The pools, made once at load; the unused kinds keep their places in the lists.
    GameObject& poolRoot = scene.CreateObject("LevelObjectPooler", nullptr, false);
    // The root stays inactive until all lists are filled, so the pooler cannot wake with some of
    // its pools missing.
    auto& pooler = poolRoot.AddComponent<LevelObjectPooler>();
    const std::vector<int>& stageKinds = StageCrateKinds(stage);
    for (size_t i = 0; i < 6; ++i) pooler.levelCrateNumbers[i] = StageCrateKinds(static_cast<int>(i) + 1);
    for (size_t kind = 0; kind < CrateKinds().size(); ++kind) {
        const CrateKind& crate = CrateKinds()[kind];
        pooler.crateSprites.push_back(LoadObstacleSprite(crate.picture));
        // Stage 2 lists kinds 2 and 0, so those two pools get 20 copies each and the other five
        // start empty.
        const bool used = std::find(stageKinds.begin(), stageKinds.end(), static_cast<int>(kind)) != stageKinds.end();
        pooler.crateOPs.push_back(&AddPool(scene, poolRoot, "crates" + std::to_string(kind),
                                           CrateTemplate(crate.picture, crate.weightId), used));
    }
    for (int plank = 1; plank <= 2; ++plank)
        pooler.woodPlankOPs.push_back(
            &AddPool(scene, poolRoot, "planks" + std::to_string(plank), PlankTemplate(stage, plank), true));
    // Index 0 is the plain barrel and index 1 the toxic one. The arguments 1 and 5 only select the
    // picture, whatever the current stage; on stage 3 the first pool is filled and the second
    // starts empty.
    pooler.barrelOPs.push_back(&AddPool(scene, poolRoot, "barrels", BarrelTemplate(1), stage <= 4));
    pooler.barrelOPs.push_back(&AddPool(scene, poolRoot, "toxicBarrels", BarrelTemplate(5), stage > 4));
    poolRoot.SetActive(true);

    // The stacks, each waiting behind its trigger with its markers.
    std::map<int, ObstacleSpawner*> spawners;
    // All stacks are made before any marker is looked at, so a marker may stand before its stack
    // in the map.
    for (const TiledMap::Object& object : objects) {
        if (object.type != "CrateStack") continue;
        // Created inactive, so that the trigger and spawner do not wake until the markers have
        // been attached.
        GameObject& root = scene.CreateObject(object.name.empty() ? "crates" : object.name, nullptr, false);
        root.GetTransform().SetPosition(object.Centre());
        auto& trigger = root.AddComponent<BoxCollider2D>();
        trigger.SetSize(object.size);
        trigger.SetTrigger(true);
        auto& spawner = root.AddComponent<ObstacleSpawner>();
        spawner.generateByLevel = object.GetBool("generateByLevel", true);
        spawner.createIdxs = ParseKinds(object.Get("createIdxs"));
        if (!spawner.generateByLevel && spawner.createIdxs.empty())
            Log::Warn(mapFile + ": crate stack " + std::to_string(object.id) +
                      " has generateByLevel false and no createIdxs; it uses crate kind 0");
        spawners[object.id] = &spawner;
    }
    for (const TiledMap::Object& object : objects) {
        if (object.type != "ObstacleId") continue;
        const std::string kind = object.Get("obstacle");
        // A marker without a spawner property looks for id 0, which Tiled gives to no object, so
        // it ends in the warning below.
        const auto found = spawners.find(object.GetInt("spawner", 0));
        if (found == spawners.end() || (kind != "crate" && kind != "woodPlank" && kind != "barrel")) {
            Log::Warn(mapFile + ": stack marker " + std::to_string(object.id) +
                      " needs an obstacle of crate, woodPlank or barrel and the id of its CrateStack; marker left out");
            continue;
        }
        ObstacleSpawner& spawner = *found->second;
        GameObject& marker = scene.CreateObject(object.name, &spawner.Object());
        marker.GetTransform().SetPosition(BoxCentre(object));
        marker.GetTransform().SetRotation(object.rotation);
        auto& id = marker.AddComponent<ObstacleId>();
        // The check above let only three names through, so what is neither crate nor woodPlank is
        // a barrel here.
        id.obstacle = kind == "crate"       ? Obstacles::crate
                      : kind == "woodPlank" ? Obstacles::woodPlank
                                            : Obstacles::barrel;
        SpritePtr preview;
        // Crate markers all preview kind 0, whichever kinds the stage uses, and share the sprite
        // loaded with the pools. A plank's length is read from the marker's name, with anything
        // but 1 shown as short.
        if (id.obstacle == Obstacles::crate) preview = pooler.crateSprites[0];
        else if (id.obstacle == Obstacles::barrel) preview = LoadObstacleSprite(BarrelPicture(stage));
        else preview = LoadObstacleSprite(PlankPicture(stage, ObstacleSpawner::PlankNumber(object.name) == 1 ? 1 : 2));
        id.obstacleSprite = &AddPicture(marker, preview, kMarkerOrder);
        // Markers join their stack in the order of the map's objects, so the order in the map is
        // kept.
        spawner.obstacles.push_back(&id);
    }
    // Each stack now has its full list of markers and can be woken.
    for (auto& [id, spawner] : spawners) spawner->Object().SetActive(true);

    // Lone barrels stand from the start, on their bottom centre.
    const Prefab barrel = BarrelTemplate(stage);
    // These barrels are made straight from the template and take nothing from the pools. A map
    // point at height 2 puts the barrel's centre at 2.55, so its foot rests on the point when it
    // is 1.1 high.
    for (const TiledMap::Object& object : objects)
        if (object.type == "Barrel") barrel.Instantiate(scene, object.position + Vec2{0.0f, 0.55f});
}

}  // namespace hh
