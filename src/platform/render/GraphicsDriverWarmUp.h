#pragma once
#include <memory>

namespace hh {

// Loading the system's GL driver takes a large part of opening a window (Mesa's software driver brings LLVM,
// one of the largest libraries of a desktop). Under X, a connection of its own to the display asks GL about
// it on a thread, which loads the driver while the game reads its save and builds its scenes; the window then
// finds the driver loaded. Nothing happens where there is no X display or SDL is told to use another video
// system; anything that fails only leaves the window to load the driver itself.
class GraphicsDriverWarmUp {
public:
    GraphicsDriverWarmUp();
    ~GraphicsDriverWarmUp();
    GraphicsDriverWarmUp(const GraphicsDriverWarmUp&) = delete;
    GraphicsDriverWarmUp& operator=(const GraphicsDriverWarmUp&) = delete;

    void Start();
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
