#pragma once
#include <functional>
#include <vector>

#include "platform/math/Vec2.h"

namespace hh {

class Camera;
class Input;
class Renderer;
class RenderDevice;
class Scene;
class SceneManager;

// Every active renderer of every scene: the draw lists, the became-visible hooks and world taps. A renderer's
// scene is looked up when used, so that objects moved to the keep-alive scene draw on.
class RenderWorld {
public:
    // A pass drawn on top of a scene's world (the screen-space interface plugs in here).
    using ScreenPass = std::function<void(Scene&, RenderDevice&)>;

    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
    static const std::vector<Renderer*>& All();

    // The scene's renderers in drawing order.
    static std::vector<Renderer*> DrawList(const Scene& scene);
    // The cameras that draw a scene: its own enabled cameras by depth, else the main camera.
    static std::vector<Camera*> CamerasOf(const Scene& scene);

    // The loop's visibility phase: ticks every renderer, then tests its bounds against its scene's cameras and
    // calls OnBecameVisible / OnBecameInvisible on the behaviours of its object when the answer changes.
    // In a renderer's first pass only OnBecameVisible can fire.
    static void UpdateVisibility();

    // The loop's render phase for every scene in order: the world through each of its cameras, then the
    // screen-space pass. Clears to the main camera's background colour.
    static void RenderFrame(SceneManager& scenes, RenderDevice& device);
    static void SetScreenSpacePass(ScreenPass pass);

    // The topmost renderer under a screen point (pixels), among those seen by a camera; null when none.
    static Renderer* Pick(Vec2 pixel);
    // A pointer released over the same renderer it was pressed on (and not taken by the interface) calls
    // OnTap on the behaviours of that renderer's object. The loop calls it after LateUpdate, so that the
    // interface has had the frame to consume the pointers that hit it.
    static void DispatchTaps(Input& input);
};

}  // namespace hh
