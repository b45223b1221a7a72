/*
 * Gathers clears and triangle draws as commands over shared corner and index lists, then replays
 * them on several threads straight into the window surface. Start checks the renderer and launches
 * the workers; Clear and Draw only append, on the caller's thread. Finish announces a frame by
 * raising the generation under the mutex, draws stripe 0 itself, waits for the workers and empties
 * the lists. Workers read the lists without a lock, so nothing may change them until busy is back
 * to 0.
 */
#include "platform/render/SoftwareTriangleDrawer.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/Log.h"
#include "platform/os/UsableCores.h"
#include "platform/render/TriangleRasterizer.h"

namespace hh {

namespace {

constexpr int kStripeRows = 8;

// The caller's thread counts as one: 4 means three workers, 1 means none.
int DrawingThreads() { return std::min(UsableCores::Count(), 4); }

// Red goes to the lowest byte and alpha to the highest: opaque red is 0xFF0000FF. Channels are
// widened first, as a large alpha shifted by 24 would overflow a signed int.
std::uint32_t Packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

struct Command {
    bool clear = false;
    std::uint32_t color = 0;  // a clear's, premultiplied
    bool hasPicture = false;
    // Held by value; style.picture is set only when drawing, since a pointer to this member would
    // dangle once the command list grows.
    TriangleRasterizer::Picture picture;
    TriangleRasterizer::Style style;
    SDL_Rect clip{0, 0, 0, 0};  // w 0: none
    size_t firstIndex = 0, indexCount = 0;
};

}  // namespace

struct SoftwareTriangleDrawer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
    std::vector<Command> commands;
    std::vector<TriangleRasterizer::Corner> corners;
    std::vector<int> indices;
    bool lockErrorLogged = false;

    // Threads beside the caller's, each drawing its stripes of the frame.
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, done;
    long generation = 0;  // one more for each frame to draw
    int busy = 0;         // workers still drawing the frame
    int stripes = 1;      // threads drawing, the caller's among them
    bool stopping = false;
    TriangleRasterizer::Target target;

    // Runs on all drawing threads at once. Each walks every command in the order gathered, so that
    // later draws land over earlier ones, and names its stripe to the rasterizer.
    void DrawStripe(int stripe, int count) const {
        for (const Command& c : commands) {
            TriangleRasterizer::Area area{0, 0, target.width, target.height, kStripeRows, stripe, count};
            if (c.clear) {
                TriangleRasterizer::Fill(target, area, c.color);
                continue;
            }
            if (c.clip.w > 0) {
                area.x0 = c.clip.x;
                area.y0 = c.clip.y;
                area.x1 = c.clip.x + c.clip.w;
                area.y1 = c.clip.y + std::max(c.clip.h, 0);
            }
            TriangleRasterizer::Style style = c.style;
            style.picture = c.hasPicture ? &c.picture : nullptr;
            for (size_t i = c.firstIndex; i + 3 <= c.firstIndex + c.indexCount; i += 3)
                TriangleRasterizer::Draw(target, area, style, corners[indices[i]], corners[indices[i + 1]],
                                         corners[indices[i + 2]]);
        }
    }

    void Work(int stripe, long seen) {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                // Comparing generations means a frame announced before this thread sleeps is still
                // drawn, and a spurious wake draws nothing.
                wake.wait(lock, [&] { return stopping || generation != seen; });
                if (stopping) return;
                seen = generation;
            }
            DrawStripe(stripe, stripes);
            std::lock_guard lock(mutex);
            if (--busy == 0) done.notify_one();
        }
    }

    void StartWorkers() {
        std::lock_guard lock(mutex);
        stripes = DrawingThreads();
        stopping = false;
        // The generation is captured here, not in the new thread: a frame announced before the
        // worker first waits still counts as new, while those from before a restart do not.
        for (int i = 1; i < stripes; ++i) workers.emplace_back([this, i, from = generation] { Work(i, from); });
    }

    void StopWorkers() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex so that a worker about to sleep cannot miss it. The joins wait
            // until the lock is released, since a waking worker needs it to leave.
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : workers) t.join();
        workers.clear();
    }
};

SoftwareTriangleDrawer::SoftwareTriangleDrawer() : impl_(std::make_unique<Impl>()) {}
SoftwareTriangleDrawer::~SoftwareTriangleDrawer() { Stop(); }

bool SoftwareTriangleDrawer::Start(SDL_Renderer* renderer) {
    Stop();
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "software") != 0) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    // Red may lie in bits 16 to 23 or in the lowest byte; Finish tells the rasterizer which.
    if (!surface || surface->format->BytesPerPixel != 4 ||
        (surface->format->Rmask != 0x00ff0000u && surface->format->Rmask != 0x000000ffu))
        return false;
    impl_->renderer = renderer;
    impl_->window = window;
    impl_->StartWorkers();
    return true;
}

void SoftwareTriangleDrawer::Stop() {
    if (!impl_->renderer) return;
    impl_->StopWorkers();
    impl_->commands.clear();
    impl_->corners.clear();
    impl_->indices.clear();
    impl_->renderer = nullptr;
    impl_->window = nullptr;
}

bool SoftwareTriangleDrawer::IsStarted() const { return impl_->renderer != nullptr; }

void SoftwareTriangleDrawer::Clear(SDL_Color color) {
    if (!impl_->renderer) return;
    // Nothing drawn before a clear shows: it is dropped.
    impl_->commands.clear();
    impl_->corners.clear();
    impl_->indices.clear();
    Command c;
    c.clear = true;
    // Premultiplies with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    const auto times = [&](Uint8 v) { return static_cast<Uint8>((v * color.a + 127) / 255); };
    c.color = Packed({times(color.r), times(color.g), times(color.b), color.a});
    impl_->commands.push_back(c);
}

// Vertices and indices are copied, so the caller may reuse its arrays at once. The texture's
// pixels are only pointed to until Finish.
void SoftwareTriangleDrawer::Draw(SDL_Texture* texture, bool blend, bool plainTexture, const SDL_Rect& clip,
                                  const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    Impl& d = *impl_;
    if (!d.renderer || vertexCount <= 0 || indexCount < 3) return;
    Command c;
    if (texture) {
        void* pixels = nullptr;
        int pitch = 0, w = 0, h = 0;
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, &w, &h);
        if (format != SDL_PIXELFORMAT_ABGR8888 || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            if (!d.lockErrorLogged) {
                d.lockErrorLogged = true;
                Log::Error(std::string("a texture cannot be drawn in software: ") + SDL_GetError());
            }
            return;
        }
        SDL_UnlockTexture(texture);  // the software renderer's pixels stay where they are
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(texture, &scale);
        c.hasPicture = true;
        c.picture = {static_cast<const std::uint32_t*>(pixels), pitch / 4, w, h, scale != SDL_ScaleModeNearest};
    }
    c.style.blend = blend;
    c.style.plain = plainTexture;
    c.clip = clip;
    // Indices count from this draw's own vertices and are rebased onto the shared list: with 100
    // corners already gathered, index 2 becomes 102.
    const size_t base = d.corners.size();
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
        d.corners.push_back({v.position.x, v.position.y, Packed(v.color), v.tex_coord.x, v.tex_coord.y});
    }
    c.firstIndex = d.indices.size();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], e = indices[i + 2];
        // A triangle with an index out of range is dropped whole, because DrawStripe looks corners
        // up without a check.
        if (a < 0 || b < 0 || e < 0 || a >= vertexCount || b >= vertexCount || e >= vertexCount) continue;
        d.indices.push_back(static_cast<int>(base) + a);
        d.indices.push_back(static_cast<int>(base) + b);
        d.indices.push_back(static_cast<int>(base) + e);
    }
    c.indexCount = d.indices.size() - c.firstIndex;
    if (c.indexCount > 0) d.commands.push_back(c);
}

void SoftwareTriangleDrawer::Finish() {
    Impl& d = *impl_;
    if (!d.renderer || d.commands.empty()) return;
    SDL_RenderFlush(d.renderer);  // what SDL still holds goes first
    // Asked for anew each time, as SDL replaces the surface when the window is resized. Without a
    // usable one the gathered draws are dropped.
    SDL_Surface* surface = SDL_GetWindowSurface(d.window);
    if (surface && surface->format->BytesPerPixel == 4) {
        const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
        d.target = {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h,
                    surface->format->Rmask == 0x000000ffu};
        {
            std::lock_guard lock(d.mutex);
            // With 4 stripes this is 3, counted down by the workers; with 1 it is 0 and the wait
            // below returns at once.
            d.busy = d.stripes - 1;
            ++d.generation;
        }
        d.wake.notify_all();
        d.DrawStripe(0, d.stripes);
        std::unique_lock lock(d.mutex);
        d.done.wait(lock, [&] { return d.busy == 0; });
        if (locked) SDL_UnlockSurface(surface);
    }
    d.commands.clear();
    d.corners.clear();
    d.indices.clear();
}

}  // namespace hh
