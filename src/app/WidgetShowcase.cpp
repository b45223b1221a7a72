/*
 * Builds a scene of screen-space widgets over a world label and registers it as widget_showcase.
 * Widget and Label create placed objects, and Build arranges them and hands the animator pointers
 * to the bar, the hold button, the counter and the typed text. After that the animator's Update
 * drives these by polling, while the TAP listener only raises a count for Update to show.
 */
#include "app/WidgetShowcase.h"

#include <string>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/WorldText.h"

namespace hh {
namespace {

// The RectTransform goes on first, so that callers add their graphic to an object already placed
// and sized.
GameObject& Widget(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return o;
}

// Centres the text both ways; a caller that wants another alignment, as body does, sets it
// afterwards on the returned text.
UIText& Label(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
              float fontSize) {
    auto& t = Widget(scene, parent, name, pos, size).AddComponent<UIText>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(TextAlignH::Center, TextAlignV::Middle);
    return t;
}

// Keeps the showcase alive: the bar fills while the hold button is held, the typed line types itself.
class ShowcaseAnimator : public Behaviour {
public:
    // Build fills these pointers in one by one after adding the component, which is why Update
    // tests each before use.
    UIImage* bar = nullptr;
    UIButton* hold = nullptr;
    UIText* typed = nullptr;
    UIText* counter = nullptr;
    int taps = 0;

    void Update() override {
        // Unscaled time keeps the bar and the typing at their own pace whatever the game's time
        // scale.
        const float dt = Time::UnscaledDeltaTime();
        // Holding adds 0.5 a second, anything else takes away 0.25. From the starting 0.6 the bar
        // is full after 0.8 s of holding, or down to its floor of 0.1 after 2 s without.
        fill_ += (hold && hold->IsHeld() ? 0.5f : -0.25f) * dt;
        // Clamping the stored value, not just the shown one, lets the bar respond at once when the
        // button changes state after a long hold or release.
        fill_ = fill_ < 0.1f ? 0.1f : fill_ > 1.0f ? 1.0f : fill_;
        if (bar) bar->SetFillAmount(fill_);
        typing_ += dt * 12.0f;
        if (typed) {
            // At twelve characters a second, the extra 12 leave the whole line on show for about
            // one second before it starts over. A line of 24 characters restarts once typing_
            // passes 36, after 3 s.
            if (typing_ > typed->CharacterCount() + 12) typing_ = 0.0f;
            // The cast drops the fraction, so a character appears only when typing_ reaches its
            // number: 3.9 still shows three.
            typed->SetMaxVisibleCharacters(static_cast<int>(typing_));
        }
        if (counter) counter->SetText("TAPS: <color=#ffcc00>" + std::to_string(taps) + "</color> <sprite=0>");
    }

private:
    float fill_ = 0.6f;
    float typing_ = 0.0f;
};

void Build(Scene& scene) {
    // Created inactive and switched on once the rect, canvas and scaler are attached, so that none
    // of them wakes on a half-built canvas.
    GameObject& canvas = scene.CreateObject("canvas", nullptr, false);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    canvas.SetActive(true);
    auto& animator = canvas.AddComponent<ShowcaseAnimator>();

    // Behind the canvas, the world: a label as the stage map has them.
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    // The size is half the view's height: with a camera at height 0 the top edge is at 11, and the
    // label at 9.8 sits 1.2 units below it.
    camera.SetOrthographicSize(11);
    camera.SetBackgroundColor(Color::Hex(0x6b8fb5));
    GameObject& worldLabel = scene.CreateObject("world label");
    worldLabel.GetTransform().SetPosition(Vec2{0, 9.8f});
    auto& label = worldLabel.AddComponent<WorldText>();
    label.SetText("<b>4-2</b> in the world <sprite=0>");
    label.SetFontSize(1.0f);
    label.SetOutline(Color::Hex(0x1f1a17), 0.05f);

    GameObject& panel = Widget(scene, canvas, "panel", {0, 40}, {900, 520});
    auto& panelImage = panel.AddComponent<UIImage>();
    panelImage.SetColor(Color::Hex(0x2b3a4a));
    panelImage.SetCornerRadius(30);

    UIText& title = Label(scene, panel, "title", {0, 200}, {860, 80}, "STAGE 2-3 <color=#ffcc00>ГАРАЖ</color>", 56);
    title.SetBold(true);
    title.SetOutline(Color::Hex(0x1f1a17), 3);
    UIText& body = Label(scene, panel, "body", {0, 90}, {820, 120},
                         "Привет! Ça été très <b>grand</b>. <size=24>Small</size> text wraps at the width of its "
                         "rect; coins read 12 345 <sprite=0>",
                         32);
    body.SetAlignment(TextAlignH::Left, TextAlignV::Top);
    body.SetShadow(Color{0, 0, 0, 0.6f}, {3, -3});
    // Starts empty because Update rewrites the text every frame.
    animator.counter = &Label(scene, panel, "counter", {0, 10}, {820, 50}, "", 36);

    auto& barBack = Widget(scene, panel, "bar back", {0, -60}, {700, 40}).AddComponent<UIImage>();
    barBack.SetColor(Color::Hex(0x1b2530));
    // Same place and size as its backing, which therefore shows where the bar is not filled.
    auto& bar = Widget(scene, panel, "bar", {0, -60}, {700, 40}).AddComponent<UIImage>();
    bar.SetColor(Color::Hex(0x44cc44));
    bar.SetType(UIImageType::Filled);
    animator.bar = &bar;

    GameObject& row = Widget(scene, panel, "row", {0, -170}, {820, 130});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // The group places the buttons, so they are created at 0, 0. Three of 200 with two gaps of 30
    // take 660 of the row's 820.
    group.SetSpacing(30);
    group.SetChildAlignment(UIAlignment::MiddleCenter);
    const char* names[] = {"TAP", "HOLD", "OFF"};
    for (int i = 0; i < 3; ++i) {
        GameObject& b = Widget(scene, row, names[i], {0, 0}, {200, 110});
        auto& image = b.AddComponent<UIImage>();
        image.SetColor(Color::Hex(0xe0a020));
        image.SetCornerRadius(24);
        auto& button = b.AddComponent<UIButton>();
        UIText& label = Label(scene, b, "label", {0, 0}, {200, 110}, names[i], 40);
        label.SetBold(true);
        label.SetOutline(Color::Hex(0x1f1a17), 2);
        // The listener holds a reference to the animator, so the animator has to live as long as
        // the button can be tapped.
        if (i == 0) button.AddListener([&animator] { ++animator.taps; });
        if (i == 1) animator.hold = &button;
        if (i == 2) button.SetInteractable(false);
    }

    GameObject& view = Widget(scene, canvas, "scroll view", {0, -300}, {600, 80});
    view.AddComponent<UIImage>().SetColor(Color::Hex(0x111111));
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Widget(scene, view, "content", {0, 0}, {1800, 80});
    auto& strip = content.AddComponent<UIText>();
    strip.SetText("<color=#ff6060>Drag me: this line is much wider than its window and is clipped at both ends.</color>");
    strip.SetFontSize(36);
    strip.SetWrap(false);
    strip.SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    strip.SetRaycastTarget(true);
    scroll.SetContent(content.GetComponent<RectTransform>());
    // Set after the content, because the position is a fraction of the distance the content can
    // travel: 1800 wide in a window of 600 leaves 1200.
    scroll.SetNormalizedPosition({0, 0});

    UIText& fitted = Label(scene, canvas, "auto size", {-470, 320}, {300, 50}, "Auto-sized text that shrinks to fit", 40);
    fitted.SetAutoSize(true, 10);
    animator.typed = &Label(scene, canvas, "typed", {450, 320}, {360, 50}, "Typed letter by letter…", 32);
}

}  // namespace

void RegisterWidgetShowcase(SceneManager& scenes) { scenes.Register("widget_showcase", Build); }

}  // namespace hh
