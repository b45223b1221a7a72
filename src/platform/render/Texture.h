#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/PixelRect.h"

namespace hh {

// A picture on the GPU (or in the software renderer of a headless run). Shared by the sprites that use it.
// A picture file's texture knows its size from the file's header at once; its pixels are decoded when it is
// first drawn (or ahead, in the background, when a window draws), so that a run that draws nothing decodes
// nothing.
class Texture {
public:
    Texture(void* native, int width, int height) : native_(native), width_(width), height_(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }      // pixels
    int Height() const { return height_; }    // pixels
    void* Native() const { return native_; }  // SDL_Texture*, for the platform folder only (null until made)
    // The stand-in for a picture that could not be read.
    bool IsPlaceholder() const { return placeholder_; }
    // Its pixels are still to be decoded from its file.
    bool IsPending() const { return pending_; }
    // The part of it, in texture coordinates, outside which every pixel is fully see-through (the whole
    // until its pixels are decoded).
    struct Box {
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    };
    const Box& Content() const { return content_; }
    // A part of Content as tall as what it holds, and the v from which down its pixels are all opaque
    // (filtering included; 1: none).
    struct Strip {
        Box box;
        float opaqueFrom = 1.0f;
    };
    // Strips side by side, left to right, for a picture worth drawing in strips (see ContentStrips); empty
    // otherwise.
    const std::vector<Strip>& ContentStrips() const { return strips_; }
    // The texture coordinate v from which down to its bottom every pixel is opaque, also when filtered
    // (1: no such rows, or not known: pending or headless).
    float OpaqueFrom() const { return opaqueFrom_; }
    // Its renderer has gone: it draws nothing, ever.
    bool IsReleased() const { return released_; }

private:
    friend class RenderDevice;  // makes the pending pixels, drops the native handle when the renderer goes
    void* native_;
    int width_;
    int height_;
    bool placeholder_ = false;
    bool pending_ = false;
    bool opaque_ = false;  // no pixel of its picture lets anything through
    Box content_;
    std::vector<Strip> strips_;
    float opaqueFrom_ = 1.0f;
    bool released_ = false;
    // Kept in a shared atlas page of a window: native_ is the page's (not its own), at this part of it.
    bool inAtlas_ = false;
    Box atlasPart_;
    std::string source_;           // the picture file of a pending texture
    Color tint_ = Color::White();  // mixed into its pixels when they are made
    PixelRect part_;               // the part of the file it holds
    long lastHeld_ = 0;            // the device's last count of unused pictures at which something held it
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace hh
