#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/math/WorldRect.h"
#include "platform/render/ScreenCover.h"

namespace hh {

class DrawContext;

// Anything drawn in the world: sprites, shapes, lines, particles. While active and enabled it is in the
// draw list and its bounds are tested against the camera each frame for the became-visible hooks.
// Drawn by sorting layer, then order in layer, then depth (larger z, further away, first), then creation.
class Renderer : public Component {
public:
    Renderer();

    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayer(std::string name);
    int SortingLayerOrder() const;  // position of the layer in SortingLayer's list
    int OrderInLayer() const { return orderInLayer_; }
    void SetOrderInLayer(int order) { orderInLayer_ = order; }
    uint64_t CreationIndex() const { return creationIndex_; }
    float Depth() const;  // world z of the object

    // Seen by a camera in the last visibility pass (kept for the objects whose behaviours watch visibility).
    bool IsVisible() const { return visible_; }

    // World-space box around what is drawn.
    virtual WorldRect WorldBounds() const = 0;
    virtual void Draw(DrawContext& context) = 0;
    // Marks the pixels this renderer certainly paints opaque this frame, so that what is drawn before it
    // there can be left out; false when it marks none.
    virtual bool CoverScreen(DrawContext&, ScreenCover&) { return false; }
    // Once a frame, before visibility (particles simulate here).
    virtual void Tick() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::string sortingLayer_ = "Default";
    mutable int layerOrder_ = -1;
    mutable int layerGeneration_ = -1;
    int orderInLayer_ = 0;
    uint64_t creationIndex_;
    bool visible_ = false;
    bool everTested_ = false;
    bool registered_ = false;
};

}  // namespace hh
