/*
 * Draws textured triangles through an SDL renderer that is either borrowed from a window or
 * created over an off-screen surface. AttachWindow or CreateOffscreen picks the target, and both
 * call Shutdown first, so one target exists at a time. A frame then runs BeginFrame, SetClip and
 * DrawTriangles as needed, and EndFrame; ReadPixels and SavePng copy the result back. Textures
 * with a native handle are registered in the live set, which lets Shutdown destroy the handles
 * while callers still hold the objects. Without a renderer, drawing does nothing and textures
 * carry only their size.
 */
#include "platform/RenderDevice.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/PictureFile.h"
#include "platform/Screen.h"
#include "platform/Window.h"

namespace hh {

// The renderer belongs to this device only when ownsRenderer is set; a window's renderer is left
// for the window to destroy. live holds plain pointers that keep nothing alive, whereas cache and
// placeholder share ownership of their textures.
struct RenderDevice::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // owned: the target of a headless run
    bool ownsRenderer = false;
    bool imageReady = false;
    std::unordered_map<std::string, TexturePtr> cache;
    std::unordered_set<Texture*> live;
    TexturePtr placeholder;
    std::vector<SDL_Vertex> scratch;
    int drawCalls = 0;
    bool geometryErrorLogged = false;
};

RenderDevice::RenderDevice() : impl_(std::make_unique<Impl>()) {}
RenderDevice::~RenderDevice() = default;

RenderDevice& RenderDevice::Instance() {
    // Never freed: textures held by static caches may outlive every other static.
    static RenderDevice* device = new RenderDevice();
    return *device;
}

namespace {

bool StartImageLoader() {
    const int want = IMG_INIT_PNG;
    // IMG_Init returns the set of loaders that are running, so the wanted bit is tested instead of
    // comparing with zero.
    if ((IMG_Init(want) & want) != want) {
        Log::Error(std::string("cannot start the PNG loader: ") + IMG_GetError());
        return false;
    }
    return true;
}

void UpdateScreenSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    // Without a renderer, or when the query fails, Screen keeps its previous size.
    if (renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0) Screen::SetSize(w, h);
}

}  // namespace

// Succeeds even if the PNG loader does not start: drawing works without it, and LoadTexture and
// ReadPixels try to start it again.
bool RenderDevice::AttachWindow(Window& window) {
    Shutdown();
    auto* renderer = static_cast<SDL_Renderer*>(window.NativeRenderer());
    if (!renderer) {
        Log::Error("the window has no renderer to draw with");
        return false;
    }
    impl_->renderer = renderer;
    impl_->ownsRenderer = false;
    impl_->imageReady = StartImageLoader();
    // Triangles without a texture blend by this renderer setting; textured ones use the mode that
    // Wrap sets on each texture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    UpdateScreenSize(renderer);
    return true;
}

// The old target is shut down before the size is checked, so a failed call leaves the device
// without a renderer.
bool RenderDevice::CreateOffscreen(int width, int height) {
    Shutdown();
    if (width <= 0 || height <= 0) {
        Log::Error("an off-screen picture needs a positive size, not " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    impl_->offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->offscreen) {
        Log::Error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
        return false;
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->offscreen);
    if (!impl_->renderer) {
        Log::Error(std::string("cannot draw off-screen: ") + SDL_GetError());
        // Shutdown is not run on this path, so the surface is freed here and the pointer cleared;
        // otherwise EndFrame and the next Shutdown would take it for a target in use.
        SDL_FreeSurface(impl_->offscreen);
        impl_->offscreen = nullptr;
        return false;
    }
    impl_->ownsRenderer = true;
    impl_->imageReady = StartImageLoader();
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    UpdateScreenSize(impl_->renderer);
    return true;
}

void RenderDevice::Shutdown() {
    // Every texture made on this renderer dies with it; the objects stay valid and draw nothing.
    for (Texture* t : impl_->live) {
        // Textures go before the renderer, because destroying an SDL renderer also frees its
        // textures and would leave these handles dangling. Clearing native_ is what makes later
        // draws with the object a no-op.
        if (t->native_) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->native_));
        t->native_ = nullptr;
    }
    // Emptied before the cache and placeholder let go of their textures, so a ReleaseNative call
    // for one of them finds nothing registered and cannot destroy a handle twice.
    impl_->live.clear();
    impl_->cache.clear();
    impl_->placeholder.reset();
    if (impl_->ownsRenderer && impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    // The software renderer draws into this surface, so the surface must outlive it.
    if (impl_->offscreen) SDL_FreeSurface(impl_->offscreen);
    impl_->renderer = nullptr;
    impl_->offscreen = nullptr;
    impl_->ownsRenderer = false;
}

bool RenderDevice::IsReady() const { return impl_->renderer != nullptr; }

// Gives 0 without a renderer, unlike Screen, which keeps its last size.
int RenderDevice::Width() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int RenderDevice::Height() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

void RenderDevice::ReleaseNative(Texture& texture) {
    // erase gives 1 only for a registered texture, so a handle is destroyed at most once, and one
    // already destroyed by Shutdown is not touched again.
    if (impl_->live.erase(&texture) && texture.native_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.native_));
    texture.native_ = nullptr;
}

namespace {

// Registers only textures that have a native handle; those without one need no cleanup when the
// renderer goes.
TexturePtr Wrap(std::unordered_set<Texture*>& live, SDL_Texture* native, int w, int h) {
    auto texture = std::make_shared<Texture>(native, w, h);
    if (native) {
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        live.insert(texture.get());
    }
    return texture;
}

}  // namespace

// Expects tightly packed rows of four bytes a pixel: 64x64 needs at least 16384 bytes, and extra
// bytes are ignored. Failure gives a texture without a native handle, never null, so callers can
// use the result unchecked.
TexturePtr RenderDevice::CreateTexture(int width, int height, const std::vector<unsigned char>& rgba) {
    // The cast makes the product size_t, so large sizes do not overflow int. It is reached only
    // once both sizes are known to be positive.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("a texture of " + std::to_string(width) + "x" + std::to_string(height) + " got too few pixels");
        return std::make_shared<Texture>(nullptr, std::max(width, 1), std::max(height, 1));
    }
    if (!impl_->renderer) return std::make_shared<Texture>(nullptr, width, height);
    SDL_Texture* native = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!native) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return std::make_shared<Texture>(nullptr, width, height);
    }
    // ABGR8888 is R,G,B,A in memory on little-endian machines, RGBA8888 on big-endian ones.
    SDL_UpdateTexture(native, nullptr, rgba.data(), width * 4);
    return Wrap(impl_->live, native, width, height);
}

// Reads a picture into memory without needing a renderer and without using the cache. The output
// arguments are written only on success.
bool RenderDevice::ReadPixels(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba) {
    if (!impl_->imageReady) impl_->imageReady = StartImageLoader();
    std::string problem;
    if (!PictureFile::CheckBeforeDecoding(path, problem)) {
        Log::Error("cannot read the picture " + path + ": " + problem);
        return false;
    }
    SDL_Surface* loaded = impl_->imageReady ? IMG_Load(path.c_str()) : nullptr;
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        // loaded is already freed and serves only as a flag here: if it was set, the conversion
        // failed and SDL has the reason, otherwise the image loader has it.
        Log::Error("cannot read the picture " + path + ": " + (loaded ? SDL_GetError() : IMG_GetError()));
        return false;
    }
    width = surface->w;
    height = surface->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(surface);
    // Copied row by row because a surface row may be padded: pitch can exceed width * 4, while the
    // output has no gaps.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * width * 4], static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

// Failures are cached as well: a bad path gives the placeholder and is logged once, and the file
// is not tried again until ClearCache or Shutdown empties the cache.
TexturePtr RenderDevice::LoadTexture(const std::string& path) {
    if (auto it = impl_->cache.find(path); it != impl_->cache.end()) return it->second;
    TexturePtr result;
    if (!impl_->imageReady) impl_->imageReady = StartImageLoader();
    // The header first: a file that claims a huge size must not reach the decoder.
    std::string problem;
    if (!PictureFile::CheckBeforeDecoding(path, problem)) {
        Log::Error("cannot read the picture " + path + ": " + problem + "; drawing a placeholder");
        return impl_->cache[path] = Placeholder();
    }
    // Without a renderer (headless logic tests) the picture is still read, so that sprite sizes are right.
    SDL_Surface* surface = impl_->imageReady ? IMG_Load(path.c_str()) : nullptr;
    if (surface) {
        if (!impl_->renderer) {
            result = std::make_shared<Texture>(nullptr, surface->w, surface->h);
        } else if (SDL_Texture* native = SDL_CreateTextureFromSurface(impl_->renderer, surface)) {
            result = Wrap(impl_->live, native, surface->w, surface->h);
        } else {
            Log::Error("cannot make a texture of " + path + ": " + SDL_GetError());
        }
        SDL_FreeSurface(surface);
    } else {
        Log::Error("cannot read the picture " + path + ": " + IMG_GetError() + "; drawing a placeholder");
    }
    // Reached with no result when decoding failed or the renderer could not make the texture.
    if (!result) result = Placeholder();
    impl_->cache[path] = result;
    return result;
}

TexturePtr RenderDevice::Placeholder() {
    // A placeholder without a native handle is good enough while there is no renderer; once there
    // is one, it is built again so that it can be drawn.
    if (impl_->placeholder && (impl_->placeholder->Native() || !impl_->renderer)) return impl_->placeholder;
    // Magenta and dark checks, so that a missing picture is obvious on screen and nothing crashes.
    const int n = 8;
    std::vector<unsigned char> pixels(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            unsigned char* p = &pixels[(y * n + x) * 4];
            // Four squares of 4x4 pixels: (5, 1) gives 1 + 0 = 1 and is dark, (5, 6) gives 1 + 1 =
            // 2 and is magenta.
            const bool dark = ((x / 4) + (y / 4)) % 2 == 1;
            p[0] = dark ? 40 : 255;
            p[1] = 0;
            p[2] = dark ? 40 : 255;
            p[3] = 255;
        }
    impl_->placeholder = CreateTexture(n, n, pixels);
    impl_->placeholder->placeholder_ = true;
    return impl_->placeholder;
}

// Drops only the cache's share: a texture held elsewhere stays usable, but loading its path again
// makes a second one.
void RenderDevice::ClearCache() { impl_->cache.clear(); }

void RenderDevice::BeginFrame(Color clear) {
    impl_->drawCalls = 0;
    if (!impl_->renderer) return;
    // Asked every frame, so a resized window reaches Screen before anything is drawn.
    UpdateScreenSize(impl_->renderer);
    // Removes a clip left by the previous frame, which would otherwise cut off this one.
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, Color::ToByte(clear.r), Color::ToByte(clear.g), Color::ToByte(clear.b),
                           Color::ToByte(clear.a));
    SDL_RenderClear(impl_->renderer);
}

// With no indices, each three vertices in a row form a triangle. A null texture draws plain vertex
// colours.
void RenderDevice::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (!impl_->renderer || vertices.empty()) return;
    // The buffer is kept between calls, so its memory is reused instead of allocated for each
    // batch.
    auto& out = impl_->scratch;
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].color = {Color::ToByte(v.color.r), Color::ToByte(v.color.g), Color::ToByte(v.color.b), Color::ToByte(v.color.a)};
        // SDL refuses a whole batch when one coordinate strays outside 0..1, which clipping rounding can do.
        out[i].tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
    }
    auto* native = texture ? static_cast<SDL_Texture*>(texture->Native()) : nullptr;
    if (texture && !native) return;  // its renderer is gone
    const int vertexCount = static_cast<int>(out.size());
    // Leftover vertices that do not fill a triangle are dropped: 8 vertices draw as 6.
    const int result = indices.empty()
                           ? SDL_RenderGeometry(impl_->renderer, native, out.data(), vertexCount - vertexCount % 3, nullptr, 0)
                           : SDL_RenderGeometry(impl_->renderer, native, out.data(), vertexCount, indices.data(),
                                                static_cast<int>(indices.size()));
    // Logged once for the life of the device, since a bad batch would probably repeat every frame.
    // A refused batch still counts as a draw call.
    if (result != 0 && !impl_->geometryErrorLogged) {
        impl_->geometryErrorLogged = true;
        Log::Error(std::string("the renderer refused triangles: ") + SDL_GetError());
    }
    ++impl_->drawCalls;
}

// Width alone decides: zero or less lifts the clip, whereas a height of zero or less with a
// positive width clips to an empty area.
void RenderDevice::SetClip(PixelRect rect) {
    if (!impl_->renderer) return;
    if (rect.w <= 0) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
    } else {
        SDL_Rect r{rect.x, rect.y, rect.w, std::max(rect.h, 0)};
        SDL_RenderSetClipRect(impl_->renderer, &r);
    }
}

void RenderDevice::EndFrame() {
    // An off-screen picture has no window to present to; its pixels are fetched with ReadPixels.
    if (impl_->renderer && !impl_->offscreen) SDL_RenderPresent(impl_->renderer);
}

// Gives the current target as R, G, B, A bytes in rows without gaps, or an empty vector on
// failure, which SavePng takes as its signal to stop.
std::vector<unsigned char> RenderDevice::ReadPixels() {
    std::vector<unsigned char> pixels;
    if (!impl_->renderer) return pixels;
    const int w = Width(), h = Height();
    pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool RenderDevice::SavePng(const std::string& path) {
    if (!impl_->renderer) {
        Log::Error("cannot write the screenshot " + path + ": nothing is being drawn");
        return false;
    }
    std::vector<unsigned char> pixels = ReadPixels();
    if (pixels.empty()) return false;
    const int w = Width(), h = Height();
    // The surface borrows the pixel memory instead of copying it, so pixels must stay alive and
    // unchanged until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error("cannot write the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A folder that cannot be made is not reported here; the write below then fails and logs the
    // error.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

int RenderDevice::DrawCallsThisFrame() const { return impl_->drawCalls; }

}  // namespace hh
