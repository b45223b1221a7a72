#pragma once
#include <memory>
#include <string>

namespace hh {

// Loading the system's GL driver takes a large part of opening a window (Mesa's software driver brings LLVM,
// one of the largest libraries of a desktop). Under X, a thread loads the driver while the game reads its save
// and SDL's video starts; the window then finds it loaded. Where GL is Mesa's, the thread loads Mesa's driver
// file itself (no X connection: the display's GL is set up once, by the window); elsewhere (another vendor
// may be the display's) a connection of its own to the display asks GL about it, which loads whichever driver
// is the display's. Nothing happens where there is no X display or SDL is told to use another video system;
// anything that fails only leaves the window to load the driver itself.
class GraphicsDriverWarmUp {
public:
    GraphicsDriverWarmUp();
    ~GraphicsDriverWarmUp();
    GraphicsDriverWarmUp(const GraphicsDriverWarmUp&) = delete;
    GraphicsDriverWarmUp& operator=(const GraphicsDriverWarmUp&) = delete;

    void Start();
    // Mesa's driver file where the display's GL is Mesa's: searched for as Mesa does (LIBGL_DRIVERS_PATH, else the
    // "dri" folder beside Mesa's GL library, given here); empty where another vendor's GL may be the display's
    // (one named by __GLX_VENDOR_LIBRARY_NAME, or NVIDIA's installed beside Mesa's), where GL is indirect, or
    // where there is no such file.
    static std::string MesaDriverFile(const std::string& mesaGlFolder);
    // Until the driver is loaded (at once when nothing was started): the window sets its GL up only then, so
    // that the driver never sets itself up on two threads at the same time.
    void WaitForDriver();
    // Once the window has its renderer: the warm-up's connection is let go (on its thread).
    void Release();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hh
