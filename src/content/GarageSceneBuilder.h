#pragma once

#include "platform/math/Vec2.h"

namespace hh {

class Scene;

// The garage ("menu"): the current car in the workshop, the eight upgrade buttons along the bottom, the coin
// balance and stage along the top, the map and play buttons, the stage map, the upgrade, settings, quit
// and game-finished windows and the tutorial garage's welcome and arrows, on the 1280 x 720 reference
// screen. Wires everything into MenuController and MapController.
void BuildGarageScene(Scene& scene);
// Starts decoding the garage's largest picture, as a screen of this many pixels shows it, so that a window
// being opened meanwhile finds it ready.
void PreloadGarage(Vec2 screenPixels);

}  // namespace hh
