#include "content/ZombieBuilder.h"

#include <map>
#include <sstream>

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ragdoll.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/SkeletonRenderer.h"
#include "world/hazards/Explosion.h"
#include "world/zombies/BigZombie.h"
#include "world/zombies/RunningZombie.h"
#include "world/zombies/SmallZombie.h"

namespace hh {

namespace {

constexpr int kRagdollLayer = 18;

struct Shape {
    const char* body;
    float height;  // units
    float width;
};

Shape ShapeOf(const std::string& type) {
    if (type == "BigZombie") return {"big", 2.2f, 0.8f};
    if (type == "BossZombie") return {"boss", 3.0f, 1.2f};
    return {"small", 1.7f, 0.6f};
}

}  // namespace

bool ZombieBuilder::IsZombieType(const std::string& type) {
    return type == "SmallZombie" || type == "BigZombie" || type == "RunningZombie";
}

SkeletonDataPtr ZombieBuilder::Body(const std::string& name) {
    static std::map<std::string, SkeletonDataPtr> cache;
    SkeletonDataPtr& body = cache[name];
    if (!body) body = SkeletonData::Load("sprites/zombies/" + name + ".skel");
    return body;
}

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
            if (w < 0) throw std::invalid_argument("negative");
            weights.push_back(w);
            sum += w;
        } catch (...) {
            Log::Warn(where + ": skinWeights \"" + text + "\" is not a list of whole numbers; every skin weighs 1");
            return all;
        }
    }
    if (sum < 1 || weights.size() > skins) {
        Log::Warn(where + ": skinWeights \"" + text + "\" needs a weight above 0 and at most one weight per skin; "
                  "every skin weighs 1");
        return all;
    }
    return weights;
}

Zombie* ZombieBuilder::Build(Scene& scene, const TiledMap::Object& place) {
    if (!IsZombieType(place.type)) return nullptr;
    const Shape shape = ShapeOf(place.type);
    const std::string where = "zombie " + std::to_string(place.id) + " (" + place.type + ")";
    GameObject& o = scene.CreateObject(place.type);
    o.SetLayer(Zombie::kZombieLayer);
    o.GetTransform().SetPosition(place.position);
    o.GetTransform().SetLocalScale(Vec3{-1.0f, 1.0f, 1.0f});  // the bodies face +x; zombies face the car

    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetSimulated(false);  // asleep until seen
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({shape.width, shape.height});
    box.SetOffset({0.0f, shape.height * 0.5f});
    box.SetEnabled(false);

    auto& renderer = o.AddComponent<SkeletonRenderer>(Body(shape.body));
    auto& ragdoll = o.AddComponent<Ragdoll>(&renderer);
    ragdoll.SetEnabled(false);
    // The fallen parts are no longer zombies: the gun and the geysers look for layer 17.
    ragdoll.SetPartLayer(kRagdollLayer);

    GroundZombie* zombie = nullptr;
    if (place.type == "SmallZombie") zombie = &o.AddComponent<SmallZombie>();
    else if (place.type == "BigZombie") zombie = &o.AddComponent<BigZombie>();
    else zombie = &o.AddComponent<RunningZombie>();
    zombie->initialAnimation = place.Get("animation", place.type == "RunningZombie" ? "run" : "walk");
    zombie->walkSpeed = place.GetFloat("walkSpeed", 1.0f);
    zombie->runSpeed = place.GetFloat("runSpeed", 1.0f);
    zombie->isInBonusLevel = place.GetBool("isInBonusLevel", false);
    zombie->collisionForce = place.GetFloat("collisionForce", 500.0f);
    zombie->killForce = place.GetFloat("killForce", 1.0f);
    zombie->setRandomSkin = place.GetBool("setRandomSkin", true);
    zombie->skinWeights = ParseSkinWeights(place.Get("skinWeights"), renderer.GetSkeleton().Data().Skins().size(), where);
    zombie->skeletonAnimation = &renderer;
    zombie->skeletonRagdoll = &ragdoll;
    zombie->colliders = {&box};
    zombie->_rigidbody2D = &body;
    zombie->animationEnabled = false;
    // Asleep in its first pose.
    const SkeletonData& data = renderer.GetSkeleton().Data();
    for (const char* name : {zombie->initialAnimation.c_str(), "walk", "idle"})
        if (data.FindAnimation(name)) {
            renderer.State().SetAnimation(data, name);
            break;
        }
    renderer.State().Apply(renderer.GetSkeleton());
    if (zombie->isInBonusLevel) o.SetLayer(Zombie::kBonusLayer);
    return zombie;
}

void ZombieBuilder::ConnectHazards() {
    Explosion::hitZombie = [](GameObject& object, Vec2 force) {
        Zombie* zombie = Zombie::Of(object);
        if (!zombie) return false;
        zombie->HitZombie(force);
        return true;
    };
}

}  // namespace hh
