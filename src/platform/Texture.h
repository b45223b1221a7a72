#pragma once
#include <memory>
#include <string>

namespace hh {

// A picture on the GPU (or in the software renderer of a headless run). Shared by the sprites that use it.
class Texture {
public:
    Texture(void* native, int width, int height) : native_(native), width_(width), height_(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }    // pixels
    int Height() const { return height_; }  // pixels
    void* Native() const { return native_; }  // SDL_Texture*, for the platform folder only
    // The stand-in for a picture that could not be read.
    bool IsPlaceholder() const { return placeholder_; }

private:
    friend class RenderDevice;  // drops the native handle when the renderer goes away first
    void* native_;
    int width_;
    int height_;
    bool placeholder_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace hh
