#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace hh {

// Bit set of the given physics layers.
template <typename... Layers>
constexpr uint32_t PhysicsLayerMask(Layers... layers) {
    return ((1u << layers) | ... | 0u);
}

// The game's physics layers, by name, and which of them collide. Builders give objects their layers from
// here, and every rule that compares a layer or casts against a set of layers reads it here by name. The
// collision matrix is process-wide: the game sets it once at start.
class PhysicsLayers {
public:
    static constexpr int kCar = 8;              // the car's body, its wheels and the gun's detection area
    static constexpr int kGround = 9;           // the road
    static constexpr int kObstacles = 11;       // crates, planks and barrels
    static constexpr int kDebris = 12;          // flying fragments of broken crates
    static constexpr int kPutAway = 15;         // whole crates that touch it go quietly back to their pool
    static constexpr int kZombies = 17;         // living zombies: what the gun, the geysers and explosions look for
    static constexpr int kFallenZombies = 18;   // the ragdoll parts of a dead zombie
    static constexpr int kDustlessGround = 20;  // a road the wheels raise no dust on
    static constexpr int kSmashing = 21;        // kills any zombie, breaks any crate, sets off any barrel
    static constexpr int kOtherGround = 22;     // a third road layer
    static constexpr int kBonusZombies = 23;    // bonus-level zombies, killed by any fast enough contact
    static constexpr int kSpawnerFirer = 24;    // a second object, besides the car, that makes crate stacks appear
    static constexpr int kGeysers = 25;         // the geysers, which the object collector switches off

    struct Layer {
        std::string_view name;
        int number;
    };
    static constexpr std::array<Layer, 13> kTable{{
        {"car", kCar},
        {"ground", kGround},
        {"obstacles", kObstacles},
        {"debris", kDebris},
        {"putAway", kPutAway},
        {"zombies", kZombies},
        {"fallenZombies", kFallenZombies},
        {"dustlessGround", kDustlessGround},
        {"smashing", kSmashing},
        {"otherGround", kOtherGround},
        {"bonusZombies", kBonusZombies},
        {"spawnerFirer", kSpawnerFirer},
        {"geysers", kGeysers},
    }};

    // The roads a map's ground may be on.
    static constexpr uint32_t kGroundLayers = PhysicsLayerMask(kGround, kDustlessGround, kOtherGround);
    // What the wheels stand on: the roads, crates and planks, and fallen zombies, so that a car resting on
    // bodies or a broken stack still drives off them.
    static constexpr uint32_t kWheelGround = kGroundLayers | PhysicsLayerMask(kObstacles, kFallenZombies);
    // What raises no dust under a spinning wheel.
    static constexpr uint32_t kDustless = PhysicsLayerMask(kDustlessGround, kObstacles, kFallenZombies);
    // What an explosion reaches: the car, the obstacles, the zombies.
    static constexpr uint32_t kExplosionReach = PhysicsLayerMask(kCar, kObstacles, kZombies);

    // The rows of the collision matrix that differ from "collides with every layer".
    struct Row {
        int layer;
        uint32_t collidesWith;
    };
    static constexpr std::array<Row, 1> kCollisionRows{{
        {kDebris, kGroundLayers},  // fragments fall on the road and pass through everything else
    }};

    static constexpr bool In(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }
    // The layer's name in the table, or "" for a number the game does not use.
    static std::string_view Name(int layer);
    // Sets the process-wide collision matrix to the rows above.
    static void ApplyCollisionMatrix();
};

}  // namespace hh
