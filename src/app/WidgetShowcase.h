#pragma once

namespace hh {

class SceneManager;

// "widget_showcase": a developer scene with one of each screen-space widget (a rounded panel, rich text in
// Latin and Cyrillic letters with the coin, a fill bar, buttons in their states, a hold button, a scroll
// view, a layout group, auto-sized and partly typed text) over a text label in the world, for trying them
// with the mouse or looking at them with --scene widget_showcase --screenshot FILE --at S.
void RegisterWidgetShowcase(SceneManager& scenes);

}  // namespace hh
