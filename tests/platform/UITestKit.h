#pragma once
#include <memory>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/render/Font.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/os/Screen.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hh::test {

// A font with simple metrics: every glyph is half the pixel size wide, ascent 0.8, descent 0.2 and line
// height 1.0 of the size; glyphs sit on one shared picture so that drawn letters can be counted.
class FakeFont : public Font {
public:
    explicit FakeFont(int px) : px_(px) {
        glyph_.texture = Atlas();
        glyph_.srcW = px / 2;
        glyph_.srcH = px;
        glyph_.offsetY = px * 8 / 10;
        glyph_.advance = px / 2;
        blank_ = glyph_;
        blank_.texture = nullptr;
    }
    int PixelSize() const override { return px_; }
    int Ascent() const override { return px_ * 8 / 10; }
    int Descent() const override { return px_ * 2 / 10; }
    int LineHeight() const override { return px_; }
    const Glyph& GetGlyph(char32_t c) override { return c == U' ' ? blank_ : glyph_; }
    int Kerning(char32_t, char32_t) override { return 0; }

    // Never freed: it stands for an atlas page that lives as long as the process.
    static const Texture* Atlas() {
        static Texture* atlas = new Texture(nullptr, 256, 256);
        return atlas;
    }
    static FontSource Source() {
        return [](int px, bool) { return std::make_shared<FakeFont>(px); };
    }

private:
    int px_;
    Glyph glyph_;
    Glyph blank_;
};

// Installs the fake font for the test's lifetime and sets the screen size.
struct UIFixture {
    explicit UIFixture(int width = 1280, int height = 720) {
        Screen::SetSize(width, height);
        previous_ = UIText::GetFontSource();
        UIText::SetFontSource(FakeFont::Source());
    }
    ~UIFixture() {
        UIText::SetFontSource(previous_);
        Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }
    FontSource previous_;
};

inline GameObject& MakeCanvas(Scene& scene, const std::string& name = "canvas", int sortOrder = 0) {
    GameObject& o = scene.CreateObject(name, nullptr, false);
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().SetSortOrder(sortOrder);
    o.AddComponent<CanvasScaler>();
    o.SetActive(true);
    return o;
}

// A widget of the given size centred at pos (canvas units from the parent's centre).
inline GameObject& MakeWidget(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return o;
}

inline UIImage& MakeImage(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    return MakeWidget(scene, parent, name, pos, size).AddComponent<UIImage>();
}

}  // namespace hh::test
