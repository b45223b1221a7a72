#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/os/Log.h"
#include "platform/os/MemoryUse.h"
#include "platform/os/UsableCores.h"
#include "platform/render/ContentStrips.h"
#include "platform/render/GlTriangleDrawer.h"
#include "platform/render/PictureFile.h"
#include "platform/render/SoftwareTriangleDrawer.h"
#include "platform/os/Screen.h"
#include "platform/render/Window.h"

namespace hh {

namespace {

// What a picture's pixels cover. An opaque picture may be drawn without blending, which the software drawing
// of a window does much faster, with the same pixels; the box around its visible pixels (one pixel more on
// every side, for the filtering at its edge) is all that needs drawing. Pictures with a palette count as
// see-through everywhere.
struct Coverage {
    bool opaque = false;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    float opaqueFrom = 1.0f;  // v from which down every row is opaque
    std::vector<Texture::Strip> strips;
};

Coverage CoverageOf(SDL_Surface* surface) {
    Coverage result;
    const SDL_PixelFormat* f = surface->format;
    if (f->palette || SDL_HasColorKey(surface)) return result;
    if (f->Amask == 0) {
        result.opaque = true;
        result.opaqueFrom = 0.0f;
        return result;
    }
    if (f->BytesPerPixel != 4 || surface->w <= 0 || surface->h <= 0) return result;
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    bool opaque = true;
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    int lastSeeThroughRow = -1;
    std::vector<ContentStrips::Column> columns(static_cast<size_t>(surface->w), {surface->h, -1, -1});
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 alpha = row[x] & f->Amask;
            if (alpha != f->Amask) {
                opaque = false;
                lastSeeThroughRow = y;
                columns[x].lastSeeThrough = y;
            }
            if (alpha == 0) continue;
            columns[x].top = std::min(columns[x].top, y);
            columns[x].bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (locked) SDL_UnlockSurface(surface);
    result.opaque = opaque;
    // A row more for the filtering, which mixes a row with its neighbours.
    if (lastSeeThroughRow < 0) result.opaqueFrom = 0.0f;
    else if (lastSeeThroughRow + 2 < surface->h)
        result.opaqueFrom = static_cast<float>(lastSeeThroughRow + 2) / surface->h;
    if (right < 0) return result;  // nothing visible at all: left whole, it is rare
    const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    result.u0 = std::max(0, left - 1) / w;
    result.u1 = std::min(surface->w, right + 2) / w;
    result.v0 = std::max(0, top - 1) / h;
    result.v1 = std::min(surface->h, bottom + 2) / h;
    result.strips = ContentStrips::Of(columns, surface->h);
    return result;
}

// The picture averaged down (see PictureReduction); takes the surface, null when it cannot be converted.
SDL_Surface* Reduced(SDL_Surface* surface, int across, int down) {
    if (!surface || (across == 1 && down == 1)) return surface;
    SDL_Surface* source = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!source) return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, PictureReduction::ReducedSize(source->w, across),
                                                      PictureReduction::ReducedSize(source->h, down), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_LockSurface(source);
        PictureReduction::Average(static_cast<const std::uint8_t*>(source->pixels), source->w, source->h, source->pitch,
                                  across, down, static_cast<std::uint8_t*>(out->pixels), out->pitch);
        SDL_UnlockSurface(source);
    }
    SDL_FreeSurface(source);
    return out;
}

// The surface in the pixel format textures are made in, so that making the texture on the main thread is a
// plain copy (a picture without see-through pixels, or with a palette, would be converted there).
SDL_Surface* InTextureFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ABGR8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!converted) return surface;
    SDL_FreeSurface(surface);
    return converted;
}

// The part of a decoded picture (the whole when the part is empty or the whole); takes the surface, null when
// it cannot be copied. The part is cut in the picture's own pixels, so that a large picture without see-through
// pixels (three bytes a pixel) is never converted whole only to be cut down.
SDL_Surface* Cropped(SDL_Surface* surface, const PixelRect& part) {
    if (!surface || part.IsEmpty() || (part.x == 0 && part.y == 0 && part.w == surface->w && part.h == surface->h))
        return surface;
    SDL_Surface* source = surface;
    if (surface->format->palette || surface->format->BytesPerPixel < 2) {  // palettes: cut from plain pixels
        source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(surface);
        if (!source) return nullptr;
    }
    const int x = std::clamp(part.x, 0, source->w), y = std::clamp(part.y, 0, source->h);
    const int w = std::min(part.w, source->w - x), h = std::min(part.h, source->h - y);
    const int bytes = source->format->BytesPerPixel;
    SDL_Surface* out = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, source->format->format) : nullptr;
    if (out) {
        SDL_LockSurface(source);
        for (int row = 0; row < h; ++row)
            std::memcpy(static_cast<Uint8*>(out->pixels) + row * out->pitch,
                        static_cast<const Uint8*>(source->pixels) + (y + row) * source->pitch + x * bytes,
                        static_cast<size_t>(w) * bytes);
        SDL_UnlockSurface(source);
        // A picture's see-through colour (a PNG's transparent colour) goes with it, to become clear pixels.
        if (Uint32 key = 0; SDL_GetColorKey(source, &key) == 0) SDL_SetColorKey(out, SDL_TRUE, key);
    }
    SDL_FreeSurface(source);
    return out;
}

// A picture file's pixels as a window keeps them, and what they cover; null when it cannot be read.
SDL_Surface* Decode(const std::string& path, PictureReduction reduction, const PixelRect& part, Coverage& coverage) {
    SDL_Surface* surface = Reduced(Cropped(IMG_Load(path.c_str()), part), reduction.across, reduction.down);
    if (surface) coverage = CoverageOf(surface);
    return surface;
}

// Multiplies a surface's colours (four bytes a pixel) by a tint and, when premultiplying, by their own opacity,
// which stays as it is. A window's textures keep premultiplied colours: its software drawing takes a much faster
// path for blending them, and filtering no longer mixes in the colour of clear pixels.
void MixColours(SDL_Surface* surface, Color tint, bool premultiply) {
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const SDL_PixelFormat* f = surface->format;
    const Uint32 r = Color::ToByte(tint.r), g = Color::ToByte(tint.g), b = Color::ToByte(tint.b);
    const bool tinted = r != 255 || g != 255 || b != 255;
    premultiply = premultiply && f->Amask != 0;
    if (!tinted && !premultiply) return;
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = premultiply ? (p & f->Amask) >> f->Ashift : 255;
            if (a == 255 && !tinted) continue;
            const auto scaled = [&](Uint32 mask, Uint8 shift, Uint32 by) {
                return (((p & mask) >> shift) * by * a + 32512) / 65025 << shift;
            };
            row[x] = scaled(f->Rmask, f->Rshift, r) | scaled(f->Gmask, f->Gshift, g) | scaled(f->Bmask, f->Bshift, b) |
                     (p & f->Amask);
        }
    }
    if (locked) SDL_UnlockSurface(surface);
}

// How a picture's pixels are made ready to become a texture.
struct DecodeSteps {
    PictureReduction reduction;
    Color tint = Color::White();
    bool premultiply = false;
    PixelRect part;  // empty: the whole picture
};

// A picture file's pixels ready to become a texture: in the texture format, tinted, premultiplied when asked.
SDL_Surface* DecodeForTexture(const std::string& path, const DecodeSteps& steps, Coverage& coverage) {
    SDL_Surface* surface = InTextureFormat(Decode(path, steps.reduction, steps.part, coverage));
    MixColours(surface, steps.tint, steps.premultiply);
    return surface;
}

// A picture file being decoded on a worker thread.
struct DecodeJob {
    std::string path;
    DecodeSteps steps;
    SDL_Surface* surface = nullptr;  // null after a failed decode
    Coverage coverage;
    bool done = false;
    bool abandoned = false;  // its texture went away first: the worker frees the surface
};

// Decodes picture files on a few threads (never the renderer's work: textures are made on the main thread).
class DecodePool {
public:
    ~DecodePool() { Stop(); }

    std::shared_ptr<DecodeJob> Start(const std::string& path, const DecodeSteps& steps) {
        auto job = std::make_shared<DecodeJob>();
        job->path = path;
        job->steps = steps;
        std::lock_guard lock(mutex_);
        StartWorkers();
        queue_.push_back(job);
        wake_.notify_one();
        return job;
    }

    // The job's picture, decoded here at once when no worker has started on it yet (the frame that needs it
    // does not wait behind the pictures queued before it), else waited for; the caller owns the surface.
    SDL_Surface* Take(DecodeJob& job, Coverage& coverage) {
        std::unique_lock lock(mutex_);
        const auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.get() == &job; });
        if (queued != queue_.end()) {
            queue_.erase(queued);
            lock.unlock();
            SDL_Surface* surface = DecodeForTexture(job.path, job.steps, coverage);
            job.done = true;
            return surface;
        }
        finished_.wait(lock, [&] { return job.done; });
        SDL_Surface* surface = job.surface;
        job.surface = nullptr;
        coverage = job.coverage;
        return surface;
    }

    void Prepare() {
        std::lock_guard lock(mutex_);
        StartWorkers();
    }

    bool IsDone(DecodeJob& job) {
        std::lock_guard lock(mutex_);
        return job.done;
    }

    void Abandon(DecodeJob& job) {
        std::lock_guard lock(mutex_);
        job.abandoned = true;
        if (job.done && job.surface) {
            SDL_FreeSurface(job.surface);
            job.surface = nullptr;
        }
        std::erase_if(queue_, [&](const std::shared_ptr<DecodeJob>& j) { return j.get() == &job; });
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        for (std::thread& t : workers_) t.join();
        workers_.clear();
    }

private:
    void StartWorkers() {
        if (!workers_.empty()) return;
        stopping_ = false;
        for (int i = 0; i < WorkerCount(); ++i) workers_.emplace_back([this] { Work(); });
    }

    static int WorkerCount() {
        return std::clamp(UsableCores::Count() - 1, 1, 3);  // the main thread goes on building the scene meanwhile
    }

    void Work() {
        for (;;) {
            std::shared_ptr<DecodeJob> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_ && queue_.empty()) return;
                job = queue_.front();
                queue_.pop_front();
            }
            Coverage coverage;
            SDL_Surface* surface = DecodeForTexture(job->path, job->steps, coverage);
            std::lock_guard lock(mutex_);
            if (job->abandoned) {
                if (surface) SDL_FreeSurface(surface);
            } else {
                job->surface = surface;
                job->coverage = coverage;
            }
            job->done = true;
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace

namespace {

// A texture of R,G,B,A bytes. The game's software drawing reads its pixels, which SDL's software renderer
// hands out only for streaming textures.
SDL_Texture* NewTexture(SDL_Renderer* renderer, int width, int height, bool readable) {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                             readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
}

// A texture holding a decoded picture's pixels; null when the renderer refuses it.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool readable) {
    if (!readable) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_Texture* native = rgba ? NewTexture(renderer, rgba->w, rgba->h, true) : nullptr;
    if (native && SDL_UpdateTexture(native, nullptr, rgba->pixels, rgba->pitch) != 0) {
        SDL_DestroyTexture(native);
        native = nullptr;
    }
    if (rgba && rgba != surface) SDL_FreeSurface(rgba);
    return native;
}

}  // namespace

// Every pixel see-through black, a strip at a time: a buffer of zeros the size of the texture would raise the
// peak of memory for nothing (and premultiplied or not, zeros are zeros).
void ClearTexture(SDL_Texture* texture, int width, int height) {
    constexpr int kStrip = 32;
    const std::vector<unsigned char> clear(static_cast<size_t>(width) * kStrip * 4, 0);
    for (int y = 0; y < height; y += kStrip) {
        const SDL_Rect strip{0, y, width, std::min(kStrip, height - y)};
        SDL_UpdateTexture(texture, &strip, clear.data(), width * 4);
    }
}

// Small pictures of a window share a few large textures, so that the quads of many of them are drawn by one
// call: the software drawing pays much for each call. Each picture is packed on shelves with a border of its
// own edge pixels, which its filtering at the edge reads as it would read past the edge of a texture of its
// own.
class AtlasPages {
public:
    static constexpr int kPageSide = 512;
    static constexpr int kLargestSide = 256;  // larger pictures keep a texture of their own
    static constexpr int kBorder = 1;

    struct Place {
        SDL_Texture* page = nullptr;
        Texture::Box part;
    };

    // Room for the picture and its pixels copied there; a null page when it does not fit or a page cannot be
    // made.
    Place Add(SDL_Renderer* renderer, SDL_Surface* surface, SDL_BlendMode blend, bool readable) {
        const int w = surface->w + 2 * kBorder, h = surface->h + 2 * kBorder;
        if (surface->w > kLargestSide || surface->h > kLargestSide || surface->w <= 0 || surface->h <= 0) return {};
        SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        if (!rgba) return {};
        Place place;
        if (Page* page = Room(renderer, w, h, blend, readable)) {
            Bordered(rgba, scratch_);
            const SDL_Rect rect{page->x, page->y, w, h};
            if (SDL_UpdateTexture(page->texture, &rect, scratch_.data(), w * 4) == 0) {
                const float side = kPageSide;
                place.page = page->texture;
                place.part = {(page->x + kBorder) / side, (page->y + kBorder) / side,
                              (page->x + kBorder + surface->w) / side, (page->y + kBorder + surface->h) / side};
            }
            page->x += w;
        }
        if (rgba != surface) SDL_FreeSurface(rgba);
        return place;
    }

    void Clear() {
        for (Page& p : pages_) SDL_DestroyTexture(p.texture);
        pages_.clear();
    }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, shelfHeight = 0;  // where the next picture goes, on the current shelf
    };

    Page* Room(SDL_Renderer* renderer, int w, int h, SDL_BlendMode blend, bool readable) {
        for (Page& p : pages_) {
            if (p.x + w > kPageSide) {  // a new shelf
                p.y += p.shelfHeight;
                p.x = 0;
                p.shelfHeight = 0;
            }
            if (p.y + h <= kPageSide) {
                p.shelfHeight = std::max(p.shelfHeight, h);
                return &p;
            }
        }
        Page page;
        page.texture = NewTexture(renderer, kPageSide, kPageSide, readable);
        if (!page.texture) return nullptr;
        ClearTexture(page.texture, kPageSide, kPageSide);
        SDL_SetTextureBlendMode(page.texture, blend);
        page.shelfHeight = h;
        pages_.push_back(page);
        return &pages_.back();
    }

    // The picture with its edge pixels repeated once around it.
    static void Bordered(SDL_Surface* s, std::vector<unsigned char>& out) {
        const int w = s->w + 2 * kBorder, h = s->h + 2 * kBorder;
        out.resize(static_cast<size_t>(w) * h * 4);
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y) {
            const int sy = std::clamp(y - kBorder, 0, s->h - 1);
            const auto* row = static_cast<const unsigned char*>(s->pixels) + sy * s->pitch;
            for (int x = 0; x < w; ++x) {
                const int sx = std::clamp(x - kBorder, 0, s->w - 1);
                std::memcpy(&out[(static_cast<size_t>(y) * w + x) * 4], row + sx * 4, 4);
            }
        }
        SDL_UnlockSurface(s);
    }

    std::vector<Page> pages_;
    std::vector<unsigned char> scratch_;
};

// Triangles of consecutive draws with the same texture, blending and clip, handed to the renderer as one.
struct PendingBatch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool plain = true;  // every vertex colour is white
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool Empty() const { return indices.empty(); }
};

struct RenderDevice::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // owned: the target of a headless run
    bool ownsRenderer = false;
    bool imageReady = false;
    bool decodeAhead = false;  // a window: pictures are decoded in the background as soon as they are loaded
    // A window's renderer blends premultiplied colours (textures and vertex colours alike); SDL's software
    // target of a headless run knows only its own blend modes, and keeps straight colours.
    bool premultiplied = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // how see-through drawing mixes with what is under it
    GlTriangleDrawer gl;                        // a window's triangles, when its renderer draws with OpenGL
    SoftwareTriangleDrawer software;            // or when it is SDL's software renderer
    std::unordered_map<std::string, TexturePtr> cache;
    long releaseRounds = 0;  // how often the cache has been looked through for pictures nothing holds
    std::unordered_set<Texture*> live;
    std::unordered_map<Texture*, std::shared_ptr<DecodeJob>> pending;  // every pending texture, and its job if any
    DecodePool decoder;
    TexturePtr placeholder;
    std::vector<SDL_Vertex> scratch;
    AtlasPages atlas;
    PendingBatch batch;
    PixelRect clip;  // the limit the renderer draws within (w 0: none)
    // Pictures sampled without filtering, right only at the screen size they were kept for: a window made
    // larger (full screen) would show their pixels as blocks, so they are filtered again from then on.
    std::unordered_set<Texture*> sharp;
    int sharpForWidth = 0, sharpForHeight = 0;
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
    if ((IMG_Init(want) & want) != want) {
        Log::Error(std::string("cannot start the PNG loader: ") + IMG_GetError());
        return false;
    }
    return true;
}

const SDL_BlendMode kPremultipliedBlend = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE,
                                                                     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                                     SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                                     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                                     SDL_BLENDOPERATION_ADD);

// Whether the renderer takes the premultiplied blend mode (SDL's software renderer does not).
bool BlendsPremultiplied(SDL_Renderer* renderer) {
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, kPremultipliedBlend) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

void UpdateScreenSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0) Screen::SetSize(w, h);
}

}  // namespace

void RenderDevice::ExpectWindow() {
    impl_->decodeAhead = true;
    impl_->premultiplied = true;  // as a window's renderer blends; checked once it is made
    if (!impl_->imageReady) impl_->imageReady = StartImageLoader();
    impl_->decoder.Prepare();
}

bool RenderDevice::AttachWindow(Window& window) {
    // Pictures loaded while the window was opening keep their decoding; a renderer before it takes its
    // textures with it.
    if (impl_->renderer) Shutdown();
    auto* renderer = static_cast<SDL_Renderer*>(window.NativeRenderer());
    if (!renderer) {
        Log::Error("the window has no renderer to draw with");
        return false;
    }
    impl_->renderer = renderer;
    impl_->ownsRenderer = false;
    impl_->decodeAhead = true;
    impl_->imageReady = StartImageLoader();
    impl_->premultiplied = BlendsPremultiplied(renderer);
    impl_->blend = impl_->premultiplied ? kPremultipliedBlend : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer, impl_->blend);
    // SDL's own drawing stays the way for other renderers (SDL_RENDER_DRIVER chooses one).
    if (impl_->premultiplied) {
        impl_->gl.Start(renderer);
    } else if (impl_->software.Start(renderer)) {
        impl_->premultiplied = true;  // the game's own blending; SDL's blend mode is never used
        MemoryUse::ReturnLargeBlocks();
    }
    UpdateScreenSize(renderer);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        Log::Info(std::string("drawing with ") + (impl_->software.IsStarted() ? "the game's own software drawing"
                                                  : impl_->gl.IsStarted()
                                                      ? "OpenGL"
                                                      : std::string("SDL's ") + info.name + " renderer"));
    return true;
}

bool RenderDevice::CreateOffscreen(int width, int height) {
    Shutdown();
    if (width <= 0 || height <= 0) {
        Log::Error("an off-screen picture needs a positive size, not " + std::to_string(width) + "x" +
                   std::to_string(height));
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
        SDL_FreeSurface(impl_->offscreen);
        impl_->offscreen = nullptr;
        return false;
    }
    impl_->ownsRenderer = true;
    impl_->imageReady = StartImageLoader();
    impl_->premultiplied = false;
    impl_->blend = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    UpdateScreenSize(impl_->renderer);
    return true;
}

void RenderDevice::Shutdown() {
    impl_->gl.Stop();
    impl_->software.Stop();
    // Every texture made on this renderer dies with it; the objects stay valid and draw nothing.
    for (Texture* t : impl_->live) {
        if (t->native_ && !t->inAtlas_) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->native_));
        t->native_ = nullptr;
        t->released_ = true;
    }
    impl_->live.clear();
    impl_->sharp.clear();
    impl_->atlas.Clear();
    impl_->batch = PendingBatch{};
    impl_->clip = {};
    for (auto& [t, job] : impl_->pending) {
        if (job) impl_->decoder.Abandon(*job);
        t->pending_ = false;
        t->released_ = true;
    }
    impl_->pending.clear();
    impl_->decoder.Stop();
    impl_->decodeAhead = false;
    impl_->cache.clear();
    impl_->placeholder.reset();
    if (impl_->ownsRenderer && impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->offscreen) SDL_FreeSurface(impl_->offscreen);
    impl_->renderer = nullptr;
    impl_->offscreen = nullptr;
    impl_->ownsRenderer = false;
}

bool RenderDevice::IsReady() const { return impl_->renderer != nullptr; }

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
    if (texture.native_) SettleSoftwareDrawing();
    impl_->sharp.erase(&texture);
    if (impl_->live.erase(&texture) && texture.native_ && !texture.inAtlas_)
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.native_));
    texture.native_ = nullptr;
    if (auto it = impl_->pending.find(&texture); it != impl_->pending.end()) {
        if (it->second) impl_->decoder.Abandon(*it->second);
        impl_->pending.erase(it);
    }
    texture.pending_ = false;
}

namespace {

constexpr int kPlaceholderSide = 8;

// Magenta and dark checks, so that a missing picture is obvious on screen and nothing crashes.
std::vector<unsigned char> PlaceholderPixels() {
    const int n = kPlaceholderSide;
    std::vector<unsigned char> pixels(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            unsigned char* p = &pixels[(y * n + x) * 4];
            const bool dark = ((x / 4) + (y / 4)) % 2 == 1;
            p[0] = dark ? 40 : 255;
            p[1] = 0;
            p[2] = dark ? 40 : 255;
            p[3] = 255;
        }
    return pixels;
}

TexturePtr Wrap(std::unordered_set<Texture*>& live, SDL_Texture* native, int w, int h, SDL_BlendMode blend) {
    auto texture = std::make_shared<Texture>(native, w, h);
    if (native) {
        SDL_SetTextureBlendMode(native, blend);
        live.insert(texture.get());
    }
    return texture;
}

// Uploads straight-alpha RGBA8 pixels, premultiplied first when the window blends that way.
void Upload(SDL_Texture* native, const SDL_Rect* rect, const unsigned char* rgba, int width, int height, int pitch,
            bool premultiply) {
    // ABGR8888 is R,G,B,A in memory on little-endian machines, RGBA8888 on big-endian ones.
    if (!premultiply) {
        SDL_UpdateTexture(native, rect, rgba, pitch);
        return;
    }
    std::vector<unsigned char> premultiplied(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = rgba + static_cast<size_t>(y) * pitch;
        unsigned char* to = &premultiplied[static_cast<size_t>(y) * width * 4];
        for (int i = 0; i < width * 4; i += 4) {
            for (int c = 0; c < 3; ++c) to[i + c] = static_cast<unsigned char>((from[i + c] * from[i + 3] + 127) / 255);
            to[i + 3] = from[i + 3];
        }
    }
    SDL_UpdateTexture(native, rect, premultiplied.data(), width * 4);
}

}  // namespace

namespace {

// A texture of R,G,B,A bytes to be filled by the caller; null (and a log line) when the renderer refuses it.
SDL_Texture* NewPixelTexture(SDL_Renderer* renderer, int width, int height, bool readable) {
    SDL_Texture* native = NewTexture(renderer, width, height, readable);
    if (!native) Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
    return native;
}

}  // namespace

TexturePtr RenderDevice::CreateTexture(int width, int height, const std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("a texture of " + std::to_string(width) + "x" + std::to_string(height) + " got too few pixels");
        return std::make_shared<Texture>(nullptr, std::max(width, 1), std::max(height, 1));
    }
    if (!impl_->renderer) return std::make_shared<Texture>(nullptr, width, height);
    SDL_Texture* native = NewPixelTexture(impl_->renderer, width, height, impl_->software.IsStarted());
    if (!native) return std::make_shared<Texture>(nullptr, width, height);
    Upload(native, nullptr, rgba.data(), width, height, width * 4, impl_->premultiplied);
    return Wrap(impl_->live, native, width, height, impl_->blend);
}

TexturePtr RenderDevice::CreateClearTexture(int width, int height) {
    if (width <= 0 || height <= 0 || !impl_->renderer)
        return std::make_shared<Texture>(nullptr, std::max(width, 1), std::max(height, 1));
    SDL_Texture* native = NewPixelTexture(impl_->renderer, width, height, impl_->software.IsStarted());
    if (!native) return std::make_shared<Texture>(nullptr, width, height);
    ClearTexture(native, width, height);
    return Wrap(impl_->live, native, width, height, impl_->blend);
}

void RenderDevice::UpdateTexture(const Texture& texture, int x, int y, int width, int height, const unsigned char* rgba,
                                 int pitch) {
    auto* native = static_cast<SDL_Texture*>(texture.Native());
    if (!native || width <= 0 || height <= 0) return;
    SettleSoftwareDrawing();
    const SDL_Rect rect{x, y, width, height};
    Upload(native, &rect, rgba, width, height, pitch, impl_->premultiplied);
}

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
        Log::Error("cannot read the picture " + path + ": " + (loaded ? SDL_GetError() : IMG_GetError()));
        return false;
    }
    width = surface->w;
    height = surface->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                    static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

TexturePtr RenderDevice::LoadTexture(const std::string& path) { return LoadTexture(path, PictureFit{{0.0f, 0.0f}}); }

TexturePtr RenderDevice::LoadTexture(const std::string& path, const PictureFit& fit) {
    // Only a window's drawing is spared the work; the screenshots of a headless run stay as drawn in full.
    const PictureReduction reduction = impl_->decodeAhead ? PictureReduction::For(fit) : PictureReduction{};
    const int tint = Color::ToByte(fit.tint.r) << 16 | Color::ToByte(fit.tint.g) << 8 | Color::ToByte(fit.tint.b);
    std::string key = reduction.IsNone() ? path
                                         : path + "|" + std::to_string(reduction.across) + "x" +
                                               std::to_string(reduction.down) + (reduction.sharp ? "s" : "");
    if (tint != 0xffffff) key += "|tint " + std::to_string(tint);
    const PixelRect& part = fit.part;
    if (!part.IsEmpty())
        key += "|part " + std::to_string(part.x) + "," + std::to_string(part.y) + "," + std::to_string(part.w) + "x" +
               std::to_string(part.h);
    if (auto it = impl_->cache.find(key); it != impl_->cache.end()) return it->second;
    if (!impl_->imageReady) impl_->imageReady = StartImageLoader();
    // The header first: a file that claims a huge size must not reach the decoder, and its size is all a
    // sprite needs until it is drawn.
    std::string problem;
    int width = 0, height = 0;
    if (!PictureFile::CheckBeforeDecoding(path, problem, &width, &height)) {
        Log::Error("cannot read the picture " + path + ": " + problem + "; drawing a placeholder");
        return impl_->cache[key] = Placeholder();
    }
    // A part is what lies of it inside the picture; one that leaves nothing out is the whole.
    PixelRect shown{0, 0, width, height};
    if (!part.IsEmpty()) {
        const int x0 = std::clamp(part.x, 0, width), y0 = std::clamp(part.y, 0, height);
        const int x1 = std::clamp(part.x + part.w, 0, width), y1 = std::clamp(part.y + part.h, 0, height);
        if (x1 > x0 && y1 > y0) shown = {x0, y0, x1 - x0, y1 - y0};
    }
    auto texture = std::make_shared<Texture>(nullptr, shown.w, shown.h);
    texture->pending_ = true;
    texture->source_ = path;
    texture->tint_ = fit.tint;
    texture->part_ = shown;
    texture->lastHeld_ = impl_->releaseRounds;
    std::shared_ptr<DecodeJob> job;
    if (impl_->decodeAhead && impl_->imageReady)
        job = impl_->decoder.Start(path, DecodeSteps{reduction, fit.tint, impl_->premultiplied, shown});
    impl_->pending.emplace(texture.get(), std::move(job));
    impl_->cache[key] = texture;
    return texture;
}

void RenderDevice::Realise(const Texture& pendingTexture) {
    auto& texture = const_cast<Texture&>(pendingTexture);
    auto it = impl_->pending.find(&texture);
    std::shared_ptr<DecodeJob> job = it != impl_->pending.end() ? it->second : nullptr;
    if (it != impl_->pending.end()) impl_->pending.erase(it);
    texture.pending_ = false;
    if (!impl_->renderer) return;
    SettleSoftwareDrawing();  // an atlas page drawn from this frame may take the picture
    Coverage coverage;
    SDL_Surface* surface = nullptr;
    if (job) {
        surface = impl_->decoder.Take(*job, coverage);
        if (surface && job->steps.premultiply != impl_->premultiplied) {  // the window blends otherwise than expected
            SDL_FreeSurface(surface);
            DecodeSteps steps = job->steps;
            steps.premultiply = impl_->premultiplied;
            surface = DecodeForTexture(job->path, steps, coverage);
        }
    } else if (impl_->imageReady) {
        surface = DecodeForTexture(texture.source_,
                                   DecodeSteps{PictureReduction{}, texture.tint_, impl_->premultiplied, texture.part_},
                                   coverage);
    }
    const bool sharp = job && job->steps.reduction.sharp;
    const bool readable = impl_->software.IsStarted();
    // A window keeps small pictures in atlas pages (sampled with filtering, like every picture of a page).
    const AtlasPages::Place place = surface && impl_->decodeAhead && !sharp
                                        ? impl_->atlas.Add(impl_->renderer, surface, impl_->blend, readable)
                                        : AtlasPages::Place{};
    SDL_Texture* native = place.page;
    texture.inAtlas_ = native != nullptr;
    texture.atlasPart_ = place.part;
    if (!surface) {
        Log::Error("cannot read the picture " + texture.source_ + ": " + IMG_GetError() + "; drawing a placeholder");
    } else if (!native && !(native = TextureOf(impl_->renderer, surface, readable))) {
        Log::Error("cannot make a texture of " + texture.source_ + ": " + SDL_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    if (!native) {
        // It keeps the size its header promised, drawn in the placeholder's checks.
        native = NewTexture(impl_->renderer, kPlaceholderSide, kPlaceholderSide, readable);
        if (native) SDL_UpdateTexture(native, nullptr, PlaceholderPixels().data(), kPlaceholderSide * 4);
        texture.placeholder_ = true;
    }
    if (native) {
        if (!texture.inAtlas_) SDL_SetTextureBlendMode(native, impl_->blend);
        if (sharp && !texture.placeholder_) {
            SDL_SetTextureScaleMode(native, SDL_ScaleModeNearest);
            if (impl_->sharp.empty())
                SDL_GetRendererOutputSize(impl_->renderer, &impl_->sharpForWidth, &impl_->sharpForHeight);
            impl_->sharp.insert(&texture);
        }
        if (!texture.placeholder_) {
            texture.opaque_ = coverage.opaque;
            // A window's drawing is spared the clear margins; the software target of a headless run (screenshots)
            // draws a cut quad's two triangles with a visible seam, and speed matters little there.
            if (impl_->decodeAhead) {
                texture.content_ = {coverage.u0, coverage.v0, coverage.u1, coverage.v1};
                texture.strips_ = std::move(coverage.strips);
                texture.opaqueFrom_ = coverage.opaqueFrom;
            }
        }
        texture.native_ = native;
        impl_->live.insert(&texture);
    }
    texture.source_.clear();
}

void RenderDevice::RealiseDecoded() {
    if (impl_->pending.empty()) return;
    std::vector<Texture*> ready;
    for (auto& [t, job] : impl_->pending)
        if (job && impl_->decoder.IsDone(*job)) ready.push_back(t);
    for (Texture* t : ready) Realise(*t);
}

TexturePtr RenderDevice::Placeholder() {
    if (impl_->placeholder && (impl_->placeholder->Native() || !impl_->renderer)) return impl_->placeholder;
    impl_->placeholder = CreateTexture(kPlaceholderSide, kPlaceholderSide, PlaceholderPixels());
    impl_->placeholder->placeholder_ = true;
    return impl_->placeholder;
}

void RenderDevice::ClearCache() { impl_->cache.clear(); }

size_t RenderDevice::ReleaseUnusedTextures(size_t keptBytes) {
    const long round = ++impl_->releaseRounds;
    struct Unused {
        long lastHeld;
        size_t bytes;
        std::string key;
    };
    std::vector<Unused> unused;
    size_t unusedBytes = 0;
    for (const auto& [key, texture] : impl_->cache) {
        if (texture.use_count() > 1) {
            texture->lastHeld_ = round;
        } else if (texture->native_ && !texture->inAtlas_) {
            // The texture as made, often smaller than its picture; one still to be made holds no pixels yet.
            int w = 0, h = 0;
            if (impl_->renderer)
                SDL_QueryTexture(static_cast<SDL_Texture*>(texture->native_), nullptr, nullptr, &w, &h);
            const size_t bytes = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4;
            if (bytes == 0) continue;
            unused.push_back({texture->lastHeld_, bytes, key});
            unusedBytes += bytes;
        }
    }
    std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) { return a.lastHeld < b.lastHeld; });
    size_t released = 0;
    for (const Unused& u : unused) {
        if (unusedBytes - released <= keptBytes) break;
        impl_->cache.erase(u.key);  // the last hold: the texture and its pixels go
        released += u.bytes;
    }
    return released;
}

void RenderDevice::BeginFrame(Color clear) {
    impl_->drawCalls = 0;
    if (!impl_->renderer) return;
    FlushBatch();  // what was drawn after the last frame ended
    RealiseDecoded();
    UpdateScreenSize(impl_->renderer);
    if (!impl_->sharp.empty() &&
        (Screen::Width() != impl_->sharpForWidth || Screen::Height() != impl_->sharpForHeight)) {
        for (Texture* t : impl_->sharp)
            if (t->native_) SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(t->native_), SDL_ScaleModeLinear);
        impl_->sharp.clear();
    }
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    impl_->clip = {};
    const SDL_Color color{Color::ToByte(clear.r), Color::ToByte(clear.g), Color::ToByte(clear.b),
                          Color::ToByte(clear.a)};
    if (impl_->software.IsStarted()) {
        impl_->software.Clear(color);
        return;
    }
    SDL_SetRenderDrawColor(impl_->renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(impl_->renderer);
}

void RenderDevice::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices, bool shownOpaque) {
    if (!impl_->renderer || vertices.empty()) return;
    if (texture && texture->IsPending()) Realise(*texture);
    auto* native = texture ? static_cast<SDL_Texture*>(texture->Native()) : nullptr;
    if (texture && !native) return;  // its renderer is gone
    // A picture kept in an atlas page is drawn from its part of the page.
    Texture::Box part;
    if (texture && texture->inAtlas_) part = texture->atlasPart_;
    const float spanU = part.u1 - part.u0, spanV = part.v1 - part.v0;
    bool solid = true;  // no vertex fades what it draws
    bool plain = true;  // no vertex changes what it draws
    auto& out = impl_->scratch;
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        const float k = impl_->premultiplied ? v.color.a : 1.0f;
        out[i].color = {Color::ToByte(v.color.r * k), Color::ToByte(v.color.g * k), Color::ToByte(v.color.b * k),
                        Color::ToByte(v.color.a)};
        solid = solid && out[i].color.a == 255;
        plain = plain && solid && out[i].color.r == 255 && out[i].color.g == 255 && out[i].color.b == 255;
        // SDL refuses a whole batch when one coordinate strays outside 0..1, which clipping rounding can do.
        out[i].tex_coord = {part.u0 + std::clamp(v.uv.x, 0.0f, 1.0f) * spanU,
                            part.v0 + std::clamp(v.uv.y, 0.0f, 1.0f) * spanV};
    }
    const SDL_BlendMode blend = texture && (texture->opaque_ || shownOpaque) && solid ? SDL_BLENDMODE_NONE
                                                                                      : impl_->blend;
    PendingBatch& batch = impl_->batch;
    if (!batch.Empty() && (batch.texture != native || batch.blend != blend)) FlushBatch();
    if (batch.Empty()) batch.plain = true;
    batch.texture = native;
    batch.blend = blend;
    batch.plain = batch.plain && plain;
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), out.begin(), out.end());
    if (indices.empty()) {
        const int count = static_cast<int>(out.size()) - static_cast<int>(out.size()) % 3;
        for (int i = 0; i < count; ++i) batch.indices.push_back(base + i);
    } else {
        for (int i : indices) batch.indices.push_back(base + i);
    }
}

void RenderDevice::FlushBatch() {
    PendingBatch& batch = impl_->batch;
    if (batch.Empty() || !impl_->renderer) {
        batch.vertices.clear();
        batch.indices.clear();
        return;
    }
    // A window's own drawers (GL shaders, or the software drawing) take the batch as it is.
    if (impl_->gl.IsStarted() || impl_->software.IsStarted()) {
        const SDL_Rect clip{impl_->clip.x, impl_->clip.y, impl_->clip.w, impl_->clip.h};
        const bool blend = batch.blend != SDL_BLENDMODE_NONE;
        const int vertexCount = static_cast<int>(batch.vertices.size());
        const int indexCount = static_cast<int>(batch.indices.size());
        if (impl_->gl.IsStarted())
            impl_->gl.Draw(batch.texture, blend, batch.plain, clip, batch.vertices.data(), vertexCount,
                           batch.indices.data(), indexCount);
        else
            impl_->software.Draw(batch.texture, blend, batch.plain, clip, batch.vertices.data(), vertexCount,
                                 batch.indices.data(), indexCount);
        ++impl_->drawCalls;
        batch.vertices.clear();
        batch.indices.clear();
        return;
    }
    if (batch.texture) SDL_SetTextureBlendMode(batch.texture, batch.blend);
    const int result = SDL_RenderGeometry(impl_->renderer, batch.texture, batch.vertices.data(),
                                          static_cast<int>(batch.vertices.size()), batch.indices.data(),
                                          static_cast<int>(batch.indices.size()));
    if (result != 0 && !impl_->geometryErrorLogged) {
        impl_->geometryErrorLogged = true;
        Log::Error(std::string("the renderer refused triangles: ") + SDL_GetError());
    }
    ++impl_->drawCalls;
    batch.vertices.clear();
    batch.indices.clear();
}

void RenderDevice::SetClip(PixelRect rect) {
    if (!impl_->renderer) return;
    if (rect.w <= 0) rect = {};
    const PixelRect& now = impl_->clip;
    if (rect.x == now.x && rect.y == now.y && rect.w == now.w && rect.h == now.h) return;  // the batch goes on
    FlushBatch();
    impl_->clip = rect;
    if (rect.w <= 0) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
    } else {
        SDL_Rect r{rect.x, rect.y, rect.w, std::max(rect.h, 0)};
        SDL_RenderSetClipRect(impl_->renderer, &r);
    }
}

void RenderDevice::EndFrame() {
    FlushBatch();
    impl_->software.Finish();
    if (impl_->renderer && !impl_->offscreen) SDL_RenderPresent(impl_->renderer);
}

std::vector<unsigned char> RenderDevice::ReadPixels() {
    std::vector<unsigned char> pixels;
    if (!impl_->renderer) return pixels;
    FlushBatch();
    impl_->software.Finish();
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error("cannot write the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

void RenderDevice::SettleSoftwareDrawing() {
    if (!impl_->software.IsStarted()) return;
    FlushBatch();
    impl_->software.Finish();
}

bool RenderDevice::CutsHiddenParts() const { return impl_->decodeAhead; }

int RenderDevice::DrawCallsThisFrame() const { return impl_->drawCalls + (impl_->batch.Empty() ? 0 : 1); }

}  // namespace hh
