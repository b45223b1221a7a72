/*
 * Builds a panel with a text readout and a frame-time graph, and rewrites the text a few times a
 * second. Create makes the object tree and gives the same statistics pointer to the graph and to
 * the overlay; Update then reads the recorded frames and formats them. The statistics are not
 * owned, so they must outlive the overlay and its graph.
 */
#include "platform/ui/FrameStatsOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Canvas.h"
#include "platform/os/FrameStats.h"
#include "platform/ui/FrameTimeGraph.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hh {

namespace {

constexpr int kSortOrder = 1 << 20;     // over every canvas of the game
constexpr float kTextInterval = 0.25f;  // seconds between updates of the numbers, so that they can be read
constexpr Vec2 kPanelSize{430.0f, 150.0f};

// Anchors and pivot all lie at the upper-left corner, so position is the offset between the two
// upper-left corners, and a negative y moves the widget down.
RectTransform& Widget(Scene& scene, GameObject& parent, const char* name, Vec2 position, Vec2 size) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition(position);
    // Comes after SetAnchors, because SetSize works out the size delta from the anchor span. The
    // span is zero here, so the delta equals the size.
    rect.SetSize(size);
    return rect;
}

}  // namespace

FrameStatsOverlay& FrameStatsOverlay::Create(Scene& scene, const FrameStats& stats) {
    GameObject& root = scene.CreateObject("FrameStatsOverlay", nullptr, false);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    RectTransform& panel = Widget(scene, root, "panel", {8.0f, -8.0f}, kPanelSize);
    auto& back = panel.Object().AddComponent<UIImage>();
    back.SetColor(Color::Hex(0x101014, 0.75f));
    back.SetCornerRadius(6.0f);
    back.SetRaycastTarget(false);
    RectTransform& textRect = Widget(scene, panel.Object(), "numbers", {10.0f, -6.0f}, {kPanelSize.x - 20.0f, 70.0f});
    auto& text = textRect.Object().AddComponent<UIText>();
    text.SetFontSize(15.0f);
    text.SetWrap(false);
    RectTransform& graphRect = Widget(scene, panel.Object(), "graph", {10.0f, -78.0f}, {kPanelSize.x - 20.0f, 64.0f});
    auto& graph = graphRect.Object().AddComponent<FrameTimeGraph>();
    graph.stats = &stats;
    auto& overlay = root.AddComponent<FrameStatsOverlay>();
    overlay.stats_ = &stats;
    overlay.text_ = &text;
    overlay.graph_ = &graph;
    // Comes last, once the widgets exist and the overlay's pointers are set.
    root.SetActive(true);
    return overlay;
}

void FrameStatsOverlay::Update() {
    sinceText_ += Time::UnscaledDeltaTime();
    // The timer starts at one second and keeps growing while no frame is recorded, so the first
    // recorded frame is shown at once. The count check also guards the read of the newest frame
    // below.
    if (!stats_ || !text_ || sinceText_ < kTextInterval || stats_->Count() == 0) return;
    sinceText_ = 0.0f;
    float worst = 0.0f;
    // The worst time is taken over the whole history, so one slow frame stays in the readout until
    // it drops out of it.
    for (int i = 0; i < stats_->Count(); ++i) worst = std::max(worst, stats_->Ago(i).frameMs);
    const FrameStats::Frame& f = stats_->Ago(0);
    char line[256];
    std::snprintf(line, sizeof line,
                  "%.0f fps   frame %.2f ms (worst %.1f)\nphysics %.2f ms in %d steps   drawing %.2f ms\n"
                  "%d draw calls   %d bodies   %d objects",
                  stats_->Fps(), f.frameMs, worst, f.physicsMs, f.steps, f.renderMs, f.drawCalls, f.bodies, f.objects);
    text_->SetText(line);
}

}  // namespace hh
