#pragma once
#include <SDL.h>

#include <memory>

namespace hh {

// Draws triangles into the window surface of SDL's software renderer with the game's own rasterizer
// (TriangleRasterizer), on a few threads, each taking a band of rows: where the display has no graphics
// hardware, GL would be a general software driver (with a compiler and its 60 MiB of libraries) drawing the
// same triangles slower. Textures are SDL's streaming ones, whose pixels the software renderer keeps in
// memory; they must hold premultiplied R,G,B,A bytes. Draws are gathered and drawn at Finish, which must come
// before the frame is presented or read back and before any texture drawn from is changed or destroyed.
class SoftwareTriangleDrawer {
public:
    SoftwareTriangleDrawer();
    ~SoftwareTriangleDrawer();
    SoftwareTriangleDrawer(const SoftwareTriangleDrawer&) = delete;
    SoftwareTriangleDrawer& operator=(const SoftwareTriangleDrawer&) = delete;

    // False (and nothing changed) when the renderer is not SDL's software renderer of a window whose surface
    // has 32-bit pixels.
    bool Start(SDL_Renderer* renderer);
    void Stop();
    bool IsStarted() const;

    void Clear(SDL_Color color);  // straight colour; the whole surface, whatever the clip
    // As GlTriangleDrawer::Draw; the texture must be a streaming one of R,G,B,A bytes (SDL_PIXELFORMAT_ABGR8888).
    void Draw(SDL_Texture* texture, bool blend, bool plainTexture, const SDL_Rect& clip, const SDL_Vertex* vertices,
              int vertexCount, const int* indices, int indexCount);
    // Draws what was gathered.
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hh
