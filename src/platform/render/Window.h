#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace hh {

class GraphicsDriverWarmUp;

// The game's window and its drawing surface. A headless run has none.
class Window {
public:
    struct Events {
        bool quit = false;          // the window was closed
        bool focusChanged = false;  // input focus was gained or lost this frame
        bool focused = true;
        bool resized = false;  // the drawable size changed this frame (Screen has the new size)
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Before another thread loads the GL driver, which keeps the dynamic loader locked all the while: the
    // first start of any of SDL's systems loads its message bus library, and SDL's video, waiting for that
    // library, would wait for the whole driver. Done here, the video starts later while the driver loads.
    static void PrepareVideoSystem();
    // Opens a resizable, high-DPI aware window, drawing in step with the screen's refresh (vsync) unless
    // told not to. Returns false (and logs why) when it cannot. With a driver warm-up, its GL is set up once
    // the warm-up has loaded the driver. drawInSoftware: no GL at all, the game's own software drawing
    // (SoftwareTriangleDrawer) into SDL's software renderer.
    bool Open(const std::string& title, int width, int height, bool fullscreen, bool vsync = true,
              GraphicsDriverWarmUp* driverWarmUp = nullptr, bool drawInSoftware = false);
    bool IsOpen() const;
    // Reads the pending events; each also goes to Input.
    Events PumpEvents();
    // Takes the size the renderer draws now into Screen; true when it changed. PumpEvents does it; a resize
    // or a switch to full screen made by the game itself is taken at once, before the next frame draws
    // (which would take the size without telling anyone).
    bool TakeNewSize();
    // Full screen on the current display (at its own resolution), or back to the window it was.
    void SetFullScreen(bool on);
    bool IsFullScreen() const;
    // Asks for a new window size in window coordinates (a scripted resize); the change arrives as an event.
    void Resize(int width, int height);
    void Clear(Color color);
    void Present();
    // Size of the drawable area in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    // The SDL renderer, for the rendering layer inside the platform folder.
    void* NativeRenderer() const;
    void* NativeWindow() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Wall-clock seconds, for frame timing.
double WallClockSeconds();
void SleepSeconds(double seconds);

}  // namespace hh
