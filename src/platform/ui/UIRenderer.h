#pragma once
#include "platform/ui/UIMesh.h"

namespace hh {

class Canvas;
class RenderDevice;

// Turns the widgets of the active canvases into triangles and draws them over the world: canvases by sort
// order, inside a canvas parents before children and children in sibling order. Inactive objects and
// disabled graphics draw nothing; a clipping widget (a scroll view's viewport) limits its children.
class UIRenderer {
public:
    static void BuildMesh(UIMesh& mesh);
    static void BuildCanvas(const Canvas& canvas, UIMesh& mesh);
    // Draws the widgets onto the surface (call after the world, before presenting).
    static void Draw(RenderDevice& device);
};

}  // namespace hh
