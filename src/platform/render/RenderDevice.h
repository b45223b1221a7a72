#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/PictureReduction.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Texture.h"
#include "platform/math/Vec2.h"

namespace hh {

class Window;

// A corner of a drawn triangle: position in pixels of the render target (origin top left, y down),
// vertex colour (multiplied with the texture), texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// The one drawing surface of the process: the window's renderer, or an off-screen software target in a
// headless run (so screenshots work without a display). Everything that draws goes through it. Main thread
// only: a background scene preparer must not load textures.
class RenderDevice {
public:
    static RenderDevice& Instance();

    // A window is about to be attached: pictures loaded from now on are decoded in the background at once,
    // while the window and its renderer are still being made. The decoding threads start here: a thread
    // started while another loads a library (the GL driver) waits for it, so this comes before that.
    void ExpectWindow();
    // Draw into the window.
    bool AttachWindow(Window& window);
    // Draw into an off-screen picture of this size (headless runs, tests).
    bool CreateOffscreen(int width, int height);
    void Shutdown();
    bool IsReady() const;

    int Width() const;  // pixels of the render target
    int Height() const;

    // Textures are cached by path; a file that cannot be read logs its name and gives a small magenta
    // placeholder, never null. The texture has the size of the file's header at once; its pixels are
    // decoded when it is first drawn, or ahead on worker threads when drawing into a window (and made
    // into a texture at the start of the next frame).
    TexturePtr LoadTexture(const std::string& path);
    // The same for a picture whose showing is known; cached apart from the plain one when it is kept smaller.
    TexturePtr LoadTexture(const std::string& path, const PictureFit& fit);
    // Straight-alpha RGBA8 pixels, row by row from the top.
    TexturePtr CreateTexture(int width, int height, const std::vector<unsigned char>& rgba);
    // Every pixel see-through, to be drawn into with UpdateTexture (made without a buffer of its size).
    TexturePtr CreateClearTexture(int width, int height);
    // Replaces a rectangle of a made texture with straight-alpha RGBA8 pixels (pitch in bytes).
    void UpdateTexture(const Texture& texture, int x, int y, int width, int height, const unsigned char* rgba,
                       int pitch);
    // A picture file's pixels in the same form, for pictures made from others; false (and a log line) when
    // the file cannot be read.
    bool ReadPixels(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba);
    // The magenta stand-in for pictures that cannot be read.
    TexturePtr Placeholder();
    void ClearCache();
    // Lets go of the cached textures that nothing else holds, the least lately used first, until those left
    // unused take at most keptBytes (four bytes a pixel of the texture as made). A picture in an atlas page
    // stays (its page would not shrink), and so does one still to be made. Returns the bytes let go.
    size_t ReleaseUnusedTextures(size_t keptBytes);

    // Makes a texture's pixels now if they are still to be decoded (drawing does it anyway), so that what
    // its pixels cover is known before its triangles are made.
    void PrepareToDraw(const Texture& texture) {
        if (texture.IsPending()) Realise(texture);
    }

    void BeginFrame(Color clear);
    // Triangles with an optional texture (null: plain colour). indices may be empty (then vertices are
    // taken three at a time). shownOpaque: they show only opaque pixels of the texture (its rows from
    // OpaqueFrom down), so that with solid vertices they are drawn without blending, as an opaque picture is.
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices = {}, bool shownOpaque = false);
    // Limits drawing to a rectangle (scroll views); an empty rect (w == 0) clears the limit.
    void SetClip(PixelRect rect);
    void EndFrame();  // presents the window, if any

    // Writes the current frame as PNG. Returns false (and logs why) when it cannot.
    bool SavePng(const std::string& path);
    // The current frame as straight-alpha RGBA8, row by row from the top (empty when not ready).
    std::vector<unsigned char> ReadPixels();

    // Pictures are drawn only where they show (a window): see-through margins and what is painted over later
    // are left out. A headless run draws everything, whose software target would show the seams of cut quads.
    bool CutsHiddenParts() const;

    // Draw calls of the current frame so far (benchmarks, tests): consecutive triangles with the same texture
    // and blending are one call.
    int DrawCallsThisFrame() const;

private:
    friend class Texture;
    RenderDevice();
    ~RenderDevice();
    void ReleaseNative(Texture& texture);
    // Makes a pending texture's pixels (waiting for its decoding if it runs).
    void Realise(const Texture& texture);
    // Makes the textures whose decoding has finished.
    void RealiseDecoded();
    // Hands the triangles gathered from consecutive draws to the renderer.
    void FlushBatch();
    // The game's software drawing draws what it has gathered: before a texture changes or goes.
    void SettleSoftwareDrawing();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hh
