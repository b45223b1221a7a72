#pragma once

namespace hh {

class Scene;
class LevelUIController;
class LevelControls;

// Lays out the stage's interface for the 1280 x 720 reference screen: gauges top left, the distance bar
// top centre, pause top right, tilt buttons under the left thumb, turbo and gas under the right one, the
// warnings, the tutorial hints and the end-of-run panel. Wires the widgets into the controller.
LevelUIController& BuildLevelInterface(Scene& scene, LevelControls*& controls);

}  // namespace hh
