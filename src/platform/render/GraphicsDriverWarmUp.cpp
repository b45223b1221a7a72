#include "platform/render/GraphicsDriverWarmUp.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// The folder of Mesa's GL library (GLVND's vendor library), empty where it is not installed. It stays loaded:
// the window's GL loads it for a Mesa display anyway.
std::string MesaGlFolder() {
    void* mesa = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    link_map* map = nullptr;
    if (!mesa || dlinfo(mesa, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    return std::filesystem::path(map->l_name).parent_path().string();
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string GraphicsDriverWarmUp::MesaDriverFile(const std::string& mesaGlFolder) {
    if (mesaGlFolder.empty()) return {};
    const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
    if (vendor && *vendor && std::strcmp(vendor, "mesa") != 0) return {};
    // Read as Mesa reads its switches: any other value leaves GL direct.
    if (const char* indirect = std::getenv("LIBGL_ALWAYS_INDIRECT"))
        for (const char* yes : {"1", "y", "yes", "t", "true"})
            if (strcasecmp(indirect, yes) == 0) return {};
    // With NVIDIA's GL installed, the display may be driven by it: asked through GL instead.
    if (IsFile(std::filesystem::path(mesaGlFolder) / "libGLX_nvidia.so.0")) return {};
    std::string folders = (std::filesystem::path(mesaGlFolder) / "dri").string();
    if (geteuid() == getuid()) {  // as Mesa: a program running with other rights ignores these
        for (const char* name : {"LIBGL_DRIVERS_PATH", "LIBGL_DRIVERS_DIR"}) {
            const char* value = std::getenv(name);
            if (value) {
                folders = value;
                break;
            }
        }
    }
    // Every Mesa driver is one file under many names; the software one's name is always there.
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) continue;
        for (const auto& file : {folder / "tls" / "swrast_dri.so", folder / "swrast_dri.so"})
            if (IsFile(file)) return file.string();
    }
    return {};
}

struct GraphicsDriverWarmUp::Impl {
    XOpenDisplayFn open = nullptr;
    XDefaultScreenFn defaultScreen = nullptr;
    XCloseDisplayFn close = nullptr;
    GlxQueryExtensionsStringFn queryExtensions = nullptr;
    std::string driverFile;  // Mesa's, loaded directly; empty: GL is asked on a display connection of its own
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
        if (!driverFile.empty()) {
            // Mesa's GL opens the same file, this way, and finds it loaded.
            dlopen(driverFile.c_str(), RTLD_NOW | RTLD_GLOBAL);
            Loaded();
            return;
        }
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
    if (impl_->thread.joinable() || !UsesX()) return;
    impl_->driverFile = MesaDriverFile(MesaGlFolder());
    if (impl_->driverFile.empty() && !impl_->Find()) return;
    impl_->thread = std::thread([this] { impl_->Run(); });
}

void GraphicsDriverWarmUp::WaitForDriver() {
    if (!impl_->thread.joinable()) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->loaded; });
}

void GraphicsDriverWarmUp::Release() { impl_->Let(); }

}  // namespace hh
