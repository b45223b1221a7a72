#pragma once

namespace hh {

class SceneManager;

// "render_showcase": a developer scene with one of everything the renderer draws (sprites, a tiled ground
// with its top band, a line, particles, text in Latin and Cyrillic letters), for looking at the drawing
// code with --scene render_showcase --screenshot FILE --at S.
void RegisterRenderShowcase(SceneManager& scenes);

}  // namespace hh
