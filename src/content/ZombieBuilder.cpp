/*
 * Turns map objects into zombies and their triggers. BuildAll first runs Build over all objects,
 * then links each hanging zombie's trigger to its zombie by map id. Build puts the physics, the
 * skeleton renderer and the ragdoll on one object, adds the zombie component for the type, fills
 * it from the map's properties and leaves it asleep in a first pose. Two things outlive a scene:
 * the cache of loaded bodies and the handler that ConnectHazards installs for explosions.
 */
#include "content/ZombieBuilder.h"

#include <map>
#include <sstream>

#include "core/PhysicsLayers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/anim/Ragdoll.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/anim/SkeletonRenderer.h"
#include "world/hazards/Explosion.h"
#include "platform/physics/HingeJoint2D.h"
#include "world/zombies/BigZombie.h"
#include "world/zombies/BossZombie.h"
#include "world/zombies/HangingZombie.h"
#include "world/zombies/RunningZombie.h"
#include "world/zombies/SmallZombie.h"

namespace hh {

namespace {

// The skeleton file's name and the size of the upright collision box that goes with it.
struct Shape {
    const char* body;
    float height;  // units
    float width;
};

// The running and hanging types have no line of their own and share the small body.
Shape ShapeOf(const std::string& type) {
    if (type == "BigZombie") return {"big", 2.2f, 0.8f};
    if (type == "BossZombie") return {"boss", 3.0f, 1.2f};
    return {"small", 1.7f, 0.6f};
}

}  // namespace

bool ZombieBuilder::IsZombieType(const std::string& type) {
    return type == "SmallZombie" || type == "BigZombie" || type == "RunningZombie" || type == "HangingZombie" ||
           type == "BossZombie";
}

// Loads a body once and keeps it for later zombies, which share the data. The reference points
// into the map, so assigning it fills the cache; a load that gave null is tried again on the next
// call.
SkeletonDataPtr ZombieBuilder::Body(const std::string& name) {
    static std::map<std::string, SkeletonDataPtr> cache;
    SkeletonDataPtr& body = cache[name];
    if (!body) body = SkeletonData::Load("sprites/zombies/" + name + ".skel");
    return body;
}

// Gives one weight per listed skin, or a weight of 1 for every skin when the text is empty or
// rejected, so a bad map value costs a warning and not the zombie.
std::vector<int> ZombieBuilder::ParseSkinWeights(const std::string& text, size_t skins, const std::string& where) {
    std::vector<int> all(skins, 1);
    if (text.empty()) return all;
    std::vector<int> weights;
    std::stringstream in(text);
    int sum = 0;
    for (std::string item; std::getline(in, item, ',');) {
        try {
            size_t used = 0;
            const int w = std::stoi(item, &used);
            // Thrown to land in the catch below, so a negative weight is reported just like an
            // item that is no number.
            if (w < 0) throw std::invalid_argument("negative");
            weights.push_back(w);
            sum += w;
        } catch (...) {
            Log::Warn(where + ": skinWeights \"" + text + "\" is not a list of whole numbers; every skin weighs 1");
            return all;
        }
    }
    // "0,0" is rejected because nothing could be picked, and "1,1,1" because it has too many
    // weights for two skins. A shorter list passes as it is: "3,1" with four skins returns two
    // weights, so the result can be smaller than the skin count.
    if (sum < 1 || weights.size() > skins) {
        Log::Warn(where + ": skinWeights \"" + text +
                  "\" needs a weight above 0 and at most one weight per skin; "
                  "every skin weighs 1");
        return all;
    }
    return weights;
}

// Returns null for an object that is not a zombie, which lets BuildAll pass in the whole object
// list unfiltered.
Zombie* ZombieBuilder::Build(Scene& scene, const TiledMap::Object& place) {
    if (!IsZombieType(place.type)) return nullptr;
    const Shape shape = ShapeOf(place.type);
    const std::string where = "zombie " + std::to_string(place.id) + " (" + place.type + ")";
    GameObject& o = scene.CreateObject(place.type);
    o.SetLayer(PhysicsLayers::kZombies);
    o.GetTransform().SetPosition(place.position);
    o.GetTransform().SetLocalScale(Vec3{-1.0f, 1.0f, 1.0f});  // the bodies face +x; zombies face the car

    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetSimulated(false);  // asleep until seen
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({shape.width, shape.height});
    // Raised by half its height so that the box stands on the object's position: the small body's
    // box is centred at 0.85 and reaches from 0 to 1.7.
    box.SetOffset({0.0f, shape.height * 0.5f});
    box.SetEnabled(false);

    auto& renderer = o.AddComponent<SkeletonRenderer>(Body(shape.body));
    auto& ragdoll = o.AddComponent<Ragdoll>(&renderer);
    ragdoll.SetEnabled(false);
    // The fallen parts are no longer zombies: the gun and the geysers look for living ones.
    ragdoll.SetPartLayer(PhysicsLayers::kFallenZombies);

    Zombie* zombie = nullptr;
    std::string animation;
    // The two families take different settings: only the ground zombies read walkSpeed and
    // runSpeed from the map.
    if (place.type == "HangingZombie" || place.type == "BossZombie") {
        StillZombie* still = nullptr;
        if (place.type == "HangingZombie") still = &o.AddComponent<HangingZombie>();
        else still = &o.AddComponent<BossZombie>();
        // A hanging zombie always starts with "hang"; the map's animation property counts only for
        // the boss here.
        still->initialAnimation = animation = place.type == "HangingZombie" ? "hang" : place.Get("animation", "idle");
        zombie = still;
    } else {
        GroundZombie* ground = nullptr;
        if (place.type == "SmallZombie") ground = &o.AddComponent<SmallZombie>();
        else if (place.type == "BigZombie") ground = &o.AddComponent<BigZombie>();
        else ground = &o.AddComponent<RunningZombie>();
        ground->initialAnimation = animation = place.Get("animation", place.type == "RunningZombie" ? "run" : "walk");
        ground->walkSpeed = place.GetFloat("walkSpeed", 1.0f);
        ground->runSpeed = place.GetFloat("runSpeed", 1.0f);
        zombie = ground;
    }
    zombie->isInBonusLevel = place.GetBool("isInBonusLevel", false);
    zombie->collisionForce = place.GetFloat("collisionForce", 500.0f);
    zombie->killForce = place.GetFloat("killForce", 1.0f);
    zombie->setRandomSkin = place.GetBool("setRandomSkin", true);
    zombie->skinWeights = ParseSkinWeights(place.Get("skinWeights"), renderer.GetSkeleton().Data().Skins().size(),
                                           where);
    zombie->skeletonAnimation = &renderer;
    zombie->skeletonRagdoll = &ragdoll;
    zombie->colliders = {&box};
    zombie->_rigidbody2D = &body;
    zombie->animationEnabled = false;
    // Asleep in its first pose.
    const SkeletonData& data = renderer.GetSkeleton().Data();
    // The first name the skeleton has wins, so a misspelt animation in the map falls back to
    // "walk", then "idle".
    for (const char* name : {animation.c_str(), "walk", "idle"})
        if (data.FindAnimation(name)) {
            renderer.State().SetAnimation(data, name);
            break;
        }
    // The pose must be applied before the grip is measured below, since the slot corners depend on
    // it.
    renderer.State().Apply(renderer.GetSkeleton());
    if (place.type == "HangingZombie") {
        // The map point is the grip: the body hangs below it, swinging on a pin at its hands.
        float grip = data.Slots().empty() ? shape.height : 0.0f;
        for (size_t i = 0; i < data.Slots().size(); ++i) {
            Vec2 c[4];
            renderer.GetSkeleton().SlotCorners(static_cast<int>(i), c);
            for (const Vec2& p : c) grip = std::max(grip, p.y);
        }
        // With a grip of 1.8 and a map point at y 5, the object moves to y 3.2. The box becomes
        // 1.62 tall and is centred at 0.81, so it ends a little below the hands, and the pin at
        // local height 1.8 lands back on the map point.
        o.GetTransform().SetPosition(place.position - Vec2{0.0f, grip});
        box.SetSize({shape.width, grip * 0.9f});
        box.SetOffset({0.0f, grip * 0.45f});
        auto& pin = o.AddComponent<HingeJoint2D>();
        pin.SetAnchor({0.0f, grip});
    }
    // Replaces the layer set at the start.
    if (zombie->isInBonusLevel) o.SetLayer(PhysicsLayers::kBonusZombies);
    return zombie;
}

// Two passes are needed because a trigger may come before its zombie in the list.
void ZombieBuilder::BuildAll(Scene& scene, const std::vector<TiledMap::Object>& objects) {
    std::map<int, Zombie*> byId;
    for (const TiledMap::Object& place : objects)
        if (Zombie* z = Build(scene, place)) byId[place.id] = z;
    for (const TiledMap::Object& place : objects) {
        if (place.type != "HangingZombieTrigger") continue;
        const int target = place.GetInt("hangingZombie", 0);
        // The cast also turns away an id that belongs to another kind of zombie. A trigger without
        // the property looks up id 0 and normally ends in the warning.
        auto* zombie = byId.count(target) ? dynamic_cast<HangingZombie*>(byId[target]) : nullptr;
        if (!zombie) {
            Log::Warn("hanging zombie trigger " + std::to_string(place.id) + ": hangingZombie " +
                      std::to_string(target) + " is not a HangingZombie of this map; trigger left out");
            continue;
        }
        GameObject& o = scene.CreateObject("HangingZombieTrigger");
        // The collider has no offset, so the object sits at the centre of the map rectangle for
        // the box to cover it.
        o.GetTransform().SetPosition(place.Centre());
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(place.size);
        box.SetTrigger(true);
        o.AddComponent<HangingZombieTrigger>().hangingZombie = zombie;
    }
}

// Lets explosions hit zombies through a function they call with the object and the force. It
// answers false for an object that is no zombie. The function captures nothing, so it depends on
// no scene and may be installed again.
void ZombieBuilder::ConnectHazards() {
    Explosion::hitZombie = [](GameObject& object, Vec2 force) {
        Zombie* zombie = Zombie::Of(object);
        if (!zombie) return false;
        zombie->HitZombie(force);
        return true;
    };
}

}  // namespace hh
