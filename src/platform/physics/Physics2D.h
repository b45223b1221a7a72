#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/physics/RaycastHit2D.h"
#include "platform/math/Vec2.h"

namespace hh {

class Scene;
class Collider2D;
class LayerMatrix;

// Process-wide physics settings and the queries against a scene's world.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // Layer collision matrix, shared by every scene. Colliders whose object layers do not collide pass
    // through each other and make no contacts or trigger entries. A change applies from the next step, also
    // to pairs already touching.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        SetLayerCollision(layerA, layerB, !ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void ResetLayerCollisions();  // every pair collides again
    static const LayerMatrix& Layers();

    // Bit set of the given layers (numbers 0..31; others are ignored).
    static uint32_t LayerMask(std::initializer_list<int> layers);

    // The nearest collider on a layer of layerMask that the ray from origin along direction (need not be unit)
    // meets within distance world units. Triggers count only with hitTriggers. A collider that contains the
    // origin is not hit.
    static std::optional<RaycastHit2D> Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // Every collider on a layer of layerMask that overlaps the circle, each once, in the order the world
    // finds them; triggers too unless hitTriggers is false.
    static std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 centre, float radius,
                                                     uint32_t layerMask = kAllLayers, bool hitTriggers = true);
};

}  // namespace hh
