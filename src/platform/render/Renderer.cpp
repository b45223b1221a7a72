/*
 * Ties a renderer's enabled state to its place in RenderWorld's list and supplies the values it is
 * sorted by.
 */
#include "platform/render/Renderer.h"

#include "platform/scene/GameObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingLayer.h"

namespace hh {

namespace {
uint64_t nextCreationIndex = 0;
}

Renderer::Renderer() : creationIndex_(nextCreationIndex++) {}

void Renderer::SetSortingLayer(std::string name) {
    sortingLayer_ = std::move(name);
    // Marks the cached order stale, so that the next SortingLayerOrder looks up the new name.
    layerGeneration_ = -1;
}

int Renderer::SortingLayerOrder() const {
    // Sorting asks for this many times a frame; the name is looked up again only after the layer
    // list's generation changes.
    if (layerGeneration_ != SortingLayer::Generation()) {
        layerOrder_ = SortingLayer::OrderOf(sortingLayer_);
        layerGeneration_ = SortingLayer::Generation();
    }
    return layerOrder_;
}

float Renderer::Depth() const { return GetTransform().Position().z; }

void Renderer::OnEnable() { RenderWorld::Register(*this); }

void Renderer::OnDisable() {
    // Leaving the draw list silently: once enabled again and in view, it becomes visible anew.
    RenderWorld::Unregister(*this);
    visible_ = false;
    everTested_ = false;
}

}  // namespace hh
