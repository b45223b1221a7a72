/*
 * Keeps one process-wide list of layer names in which a name's index is its drawing order.
 * Replacing the list bumps a counter; code that stores an order has to compare the counter and
 * look the order up again after a change.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "platform/os/Log.h"

namespace hh {

namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Background", "Default", "Foreground", "UI"};
    return layers;
}

int generation = 0;

}  // namespace

const std::vector<std::string>& SortingLayer::Names() { return Layers(); }

int SortingLayer::Generation() { return generation; }

void SortingLayer::SetLayers(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    Layers() = std::move(backToFront);
    ++generation;
}

int SortingLayer::OrderOf(const std::string& name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warn("there is no sorting layer called '" + name + "'; drawing it in Default");
    // Goes only one call deeper, since SetLayers keeps "Default" in the list; with the built-in
    // list the result is 1.
    return OrderOf("Default");
}

}  // namespace hh
