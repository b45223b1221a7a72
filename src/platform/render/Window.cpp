#include "platform/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/input/Input.h"
#include "platform/render/GraphicsDriverWarmUp.h"
#include "platform/os/Log.h"
#include "platform/os/MemoryUse.h"
#include "platform/os/Screen.h"

namespace hh {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// The video system asks the session's message bus to keep the screen saver off. Where the session has no
// bus, the bus library would start one ("autolaunch"): it forks while other threads of the game hold locks
// (a fork copies a held lock, and the child can wait on it for ever), and leaves a daemon that outlives the
// game, serving nothing the game asks for (a fresh bus has no screen saver on it; SDL also keeps the screen
// saver off through X itself). A bus the session has, by its address or at the user's runtime folder, is used
// as ever.
void KeepTheBusLibraryFromStartingABus() {
#if defined(__unix__)
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
#endif
}
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool focused = true;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// The renderer goes before the window it draws to. A non-null window pointer also means the
// subsystems are still started: Open stops them itself when it gets no window, so they are not
// stopped twice.
Window::~Window() {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->window) SDL_QuitSubSystem(kSubsystems);
}

void Window::PrepareVideoSystem() {
    KeepTheBusLibraryFromStartingABus();
    // Its bus library stays loaded and connected once a system has started: the events alone are enough.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool Window::Open(const std::string& title, int width, int height, bool fullscreen, bool vsync,
                  GraphicsDriverWarmUp* driverWarmUp, bool drawInSoftware) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches are pointers of their own; they must not also move the mouse pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The game reads keys, never typed text: X's input method is spared its compose table, thousands of lines
    // read a character at a time while the window opens. A table the player chose stays theirs.
#if defined(__unix__)
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    KeepTheBusLibraryFromStartingABus();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    // Everything is drawn back to front, so no depth or stencil buffer: besides their memory, a software
    // renderer (Mesa's llvmpipe) copies upright pictures on a faster path without one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    if (driverWarmUp) driverWarmUp->WaitForDriver();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     flags);
    if (!impl_->window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    // The game draws through GL shaders of its own (GlTriangleDrawer); SDL's, compiled as its OpenGL renderer
    // is made, would go unused, and without them its few own draws take the fixed pipeline.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    if (drawInSoftware) {
        // SDL would otherwise show the window's surface through a GL texture of its own, loading GL after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
        if (!impl_->renderer) {
            Log::Warn(std::string("cannot draw the window in software, drawing through GL: ") + SDL_GetError());
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
    }
    if (!impl_->renderer)
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1,
                                             SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    // Freed pictures go back to the system at once. Not under SDL's software drawing, whose textured triangles
    // read a little past the end of a picture: inside the C library's heaps that is harmless, past the end of
    // a block of its own it would fault. (The game's own software drawing, which reads only inside a picture,
    // does the same once it has started.)
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl_->renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
        MemoryUse::ReturnLargeBlocks();
    return true;
}

void Window::SetFullScreen(bool on) {
    if (!impl_->window || on == IsFullScreen()) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warn(std::string("cannot switch full screen: ") + SDL_GetError());
}

bool Window::IsFullScreen() const {
    // SDL's desktop flag includes the plain full-screen bit, so comparing with zero accepts either
    // kind of full screen.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::Resize(int width, int height) {
    if (!impl_->window || width <= 0 || height <= 0) return;
    // The new size is meant for the ordinary window, so full screen is left first.
    if (IsFullScreen()) SetFullScreen(false);
    SDL_SetWindowSize(impl_->window, width, height);
}

bool Window::IsOpen() const { return impl_->renderer != nullptr; }

Window::Events Window::PumpEvents() {
    Events events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Input::Instance().HandleEvent(&e);
        if (e.type == SDL_QUIT) events.quit = true;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                if (focused != impl_->focused) events.focusChanged = true;
                impl_->focused = focused;
            }
        }
    }
    events.focused = impl_->focused;
    events.resized = TakeNewSize();
    return events;
}

bool Window::TakeNewSize() {
    // Every widget lays itself out for the size the renderer really draws (high-DPI screens have more
    // pixels than the window has coordinates). Checked each frame: not every system reports each change.
    const int w = PixelWidth(), h = PixelHeight();
    if (w <= 0 || h <= 0 || (w == Screen::Width() && h == Screen::Height())) return false;
    Screen::SetSize(w, h);
    return true;
}

void Window::Clear(Color color) {
    if (!impl_->renderer) return;
    // Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 + 0.5 = 128. Values outside the
    // range are clamped first, since they would not fit a Uint8.
    auto c = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(impl_->renderer, c(color.r), c(color.g), c(color.b), c(color.a));
    SDL_RenderClear(impl_->renderer);
}

void Window::Present() {
    if (impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

int Window::PixelWidth() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

void* Window::NativeRenderer() const { return impl_->renderer; }
void* Window::NativeWindow() const { return impl_->window; }

double WallClockSeconds() {
    using namespace std::chrono;
    // Set on the first call, so times count from there and only differences between them matter.
    // The steady clock does not jump when the system time is changed.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void SleepSeconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace hh
