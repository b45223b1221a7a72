#pragma once

namespace hh {

// The engine's process-wide state: the clock, input and its key bindings, the pointer and focus state of
// the interface, the tweens, the physics layer matrix, the random source, the assets folder, the
// device's pending requests and the sound device's volume. Scenes, and what registers itself with a
// component's life (renderers, cameras, canvases, physics worlds, single instances), are not in it:
// they go with their scenes.
class EngineState {
public:
    // Everything above back to how a fresh process starts.
    static void ResetAll();
};

}  // namespace hh
