#pragma once
#include <string>
#include <vector>

namespace hh {

// The named drawing layers, back to front. Renderers name their layer; the list can be changed at start-up.
class SortingLayer {
public:
    // The position of a layer in the list (0 is drawn first). An unknown name counts as "Default" and is
    // logged once.
    static int OrderOf(const std::string& name);
    static const std::vector<std::string>& Names();
    // Replaces the list (back to front). "Default" is added at the front when missing.
    static void SetLayers(std::vector<std::string> backToFront);
    // Bumped on each SetLayers, so that cached orders can be refreshed.
    static int Generation();
};

}  // namespace hh
