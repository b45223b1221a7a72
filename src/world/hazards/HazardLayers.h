#pragma once

namespace hh::hazard_layers {

// Physics layers the obstacles compare and give; the numbers are shared by the whole game.
constexpr int kCar = 8;            // the car's body
constexpr int kObstacles = 11;     // crates, planks and barrels
constexpr int kDebris = 12;        // flying fragments of broken crates: they touch the ground and the crates only
constexpr int kPutAway = 15;       // whole crates that touch it are quietly put back in their pool
constexpr int kZombies = 17;
constexpr int kSmashing = 21;      // breaks any crate and sets off any barrel it touches
constexpr int kSpawnerFirer = 24;  // a second object, besides the car, that makes crate stacks appear

}  // namespace hh::hazard_layers
