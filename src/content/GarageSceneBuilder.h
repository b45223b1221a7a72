#pragma once

namespace hh {

class Scene;

// The garage ("menu"): the current car over the floor, the eight upgrade buttons along the bottom, the
// coin balance and stage top right and left, the play button, the upgrade window and the tutorial
// garage's picture and arrows, on the 1280 x 720 reference screen. Wires everything into MenuController.
void BuildGarageScene(Scene& scene);

}  // namespace hh
