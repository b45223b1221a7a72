#include "platform/render/GraphicsDriverWarmUp.h"

#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace hh {

namespace {

// The few Xlib and GLX calls it needs, looked up at run time from the libraries SDL itself loads by these names.
using XInitThreadsFn = int (*)();
using XOpenDisplayFn = void* (*)(const char*);
using XDefaultScreenFn = int (*)(void*);
using XCloseDisplayFn = int (*)(void*);
using GlxQueryExtensionsStringFn = const char* (*)(void*, int);

bool UsesX() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || !*driver || std::strcmp(driver, "x11") == 0;
}

}  // namespace

struct GraphicsDriverWarmUp::Impl {
    XOpenDisplayFn open = nullptr;
    XDefaultScreenFn defaultScreen = nullptr;
    XCloseDisplayFn close = nullptr;
    GlxQueryExtensionsStringFn queryExtensions = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool loaded = false;  // the driver is loaded, or will not be here
    bool done = false;

    // The libraries stay loaded: SDL holds them too.
    ~Impl() {
        Let();
        if (thread.joinable()) thread.join();
    }

    bool Find() {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* gl = x11 ? dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (!gl) return false;
        auto initThreads = reinterpret_cast<XInitThreadsFn>(dlsym(x11, "XInitThreads"));
        open = reinterpret_cast<XOpenDisplayFn>(dlsym(x11, "XOpenDisplay"));
        defaultScreen = reinterpret_cast<XDefaultScreenFn>(dlsym(x11, "XDefaultScreen"));
        close = reinterpret_cast<XCloseDisplayFn>(dlsym(x11, "XCloseDisplay"));
        queryExtensions = reinterpret_cast<GlxQueryExtensionsStringFn>(dlsym(gl, "glXQueryExtensionsString"));
        // Two threads talk to X from now on, each on a connection of its own: Xlib must know before any call.
        return initThreads && open && defaultScreen && close && queryExtensions && initThreads();
    }

    void Let() {
        std::lock_guard<std::mutex> lock(mutex);
        loaded = done = true;
        changed.notify_all();
    }

    void Loaded() {
        std::lock_guard<std::mutex> lock(mutex);
        loaded = true;
        changed.notify_all();
    }

    void Run() {
        void* display = open(nullptr);
        if (display) queryExtensions(display, defaultScreen(display));  // GL sets up for it: the driver loads
        Loaded();
        if (!display) return;
        // Held until the window has its own: closing it before could unload the driver again.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return done; });
        lock.unlock();
        close(display);
    }
};

GraphicsDriverWarmUp::GraphicsDriverWarmUp() : impl_(std::make_unique<Impl>()) {}
GraphicsDriverWarmUp::~GraphicsDriverWarmUp() = default;

void GraphicsDriverWarmUp::Start() {
    if (impl_->thread.joinable() || !UsesX() || !impl_->Find()) return;
    impl_->thread = std::thread([this] { impl_->Run(); });
}

void GraphicsDriverWarmUp::WaitForDriver() {
    if (!impl_->thread.joinable()) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->loaded; });
}

void GraphicsDriverWarmUp::Release() { impl_->Let(); }

}  // namespace hh
