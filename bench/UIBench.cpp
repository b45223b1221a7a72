/*
 * Builds one screen of widgets and times two things on it: turning the tree into triangles, and
 * sending a pointer press and release. Neither the mesh builder nor the event system is handed the
 * screen; they reach its widgets by themselves, so the BusyScreen must stay alive for the whole
 * loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/os/Screen.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/UIText.h"

namespace hh {
namespace {

// A busy screen: 40 panels, each with a button, an icon and a two-line rich text with a coin, as the
// garage shows. Times the widget tree walk and triangle building of one frame, and a pointer press.
struct BusyScreen {
    BusyScreen() {
        Screen::SetSize(1280, 720);
        scenes.Register("bench", [](Scene&) {});
        Scene& scene = scenes.LoadSceneNow("bench");
        // Created inactive and switched on only once its three components are in place, so none of
        // them becomes active while another is still absent.
        GameObject& canvas = scene.CreateObject("canvas", nullptr, false);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        canvas.SetActive(true);
        for (int i = 0; i < 40; ++i) {
            GameObject& panel = scene.CreateObject("panel", &canvas);
            auto& rt = panel.AddComponent<RectTransform>();
            // Eight columns and five rows, 140 apart: panel 0 sits at (-560, -280) and panel 39,
            // in column 7 and row 4, at (420, 280). Panels 130 wide leave gaps of 10.
            rt.SetAnchoredPosition({-560.0f + (i % 8) * 140.0f, -280.0f + (i / 8) * 140.0f});
            rt.SetSizeDelta({130, 130});
            panel.AddComponent<UIImage>().SetCornerRadius(16);
            panel.AddComponent<UIButton>();
            GameObject& icon = scene.CreateObject("icon", &panel);
            icon.AddComponent<RectTransform>().SetSizeDelta({60, 60});
            icon.AddComponent<UIImage>();
            GameObject& label = scene.CreateObject("label", &panel);
            label.AddComponent<RectTransform>().SetSizeDelta({120, 60});
            auto& text = label.AddComponent<UIText>();
            text.SetFontSize(22);
            // The panel's number makes every label's string different.
            text.SetText("<b>FUEL</b> " + std::to_string(i) + "\n<color=#ffcc00>12 345</color> <sprite=0>");
            text.SetOutline(Color::Black(), 2);
        }
    }
    // A member rather than a local of the constructor, so the loaded scene outlives it.
    SceneManager scenes;
};

void BM_UIBuildMesh(benchmark::State& state) {
    BusyScreen screen;
    UIMesh mesh;
    for (auto _ : state) {
        // Emptied on each pass, so the mesh holds one frame's triangles instead of piling up.
        mesh.Clear();
        UIRenderer::BuildMesh(mesh);
        benchmark::DoNotOptimize(mesh.TriangleCount());
    }
}
BENCHMARK(BM_UIBuildMesh);

void BM_UIPressAndRelease(benchmark::State& state) {
    BusyScreen screen;
    UIEventSystem events;
    for (auto _ : state) {
        // Press and release share pointer 1 and one position, so every pass ends with the pointer
        // up and the next starts from the same state.
        events.PointerDown(1, {700, 400});
        events.PointerUp(1, {700, 400});
    }
}
BENCHMARK(BM_UIPressAndRelease);

}  // namespace
}  // namespace hh
