#pragma once
#include <SDL.h>

#include <memory>

namespace hh {

// Draws triangles into the window of an SDL renderer that draws with OpenGL, through shaders of its own: SDL's
// always multiply each texel by the vertex colour, which keeps the software drawing of a window (llvmpipe) off
// its fast path for plain premultiplied copies. Textures stay SDL's; SDL still clears, presents, reads back
// and uploads, and draws nothing itself once this has started.
class GlTriangleDrawer {
public:
    GlTriangleDrawer();
    ~GlTriangleDrawer();
    GlTriangleDrawer(const GlTriangleDrawer&) = delete;
    GlTriangleDrawer& operator=(const GlTriangleDrawer&) = delete;

    // False (and nothing changed) when the renderer does not draw with OpenGL 2.1 or its shaders do not build.
    bool Start(SDL_Renderer* renderer);
    void Stop();
    bool IsStarted() const;

    // Premultiplied colours; blend false draws opaque; texture null: the vertex colours alone. plainTexture:
    // every vertex colour is white, so the texture is copied as it is. clip w 0: none (rectangle in pixels, origin top
    // left).
    void Draw(SDL_Texture* texture, bool blend, bool plainTexture, const SDL_Rect& clip, const SDL_Vertex* vertices,
              int vertexCount, const int* indices, int indexCount);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hh
