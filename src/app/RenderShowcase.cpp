/*
 * Builds a test scene that puts the renderers side by side: a textured polygon with a strip along
 * its edge, sprites, a line, particles and text. Build creates the objects with fixed positions
 * and settings, making its check patterns in code and loading the car and smoke pictures from the
 * assets. RegisterRenderShowcase gives Build to the scene manager under a name, by which the
 * --scene option can start it.
 */
#include "app/RenderShowcase.h"

#include <cmath>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Font.h"
#include "platform/scene/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/SceneManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StripRenderer.h"

namespace hh {

namespace {

// A line of text laid out on the world's x axis at its object, one world unit high.
class ShowcaseLabel : public Renderer {
public:
    ShowcaseLabel(std::u32string text, Color color) : text_(std::move(text)), color_(color) {}

    // An estimate that doesn't ask the font: one unit of width per character, 0.3 below the
    // baseline and 1 above. The 26 characters of the label below, placed at (-17, -9), give a box
    // from (-17, -9.3) to (9, -8).
    WorldRect WorldBounds() const override {
        const Vec2 p = GetTransform().Position().XY();
        return {p - Vec2{0.0f, 0.3f}, p + Vec2{static_cast<float>(text_.size()), 1.0f}};
    }

    // Uses only the object's position, so rotating or scaling the object has no effect on the
    // text.
    void Draw(DrawContext& context) override {
        auto font = Font::Default(64, true);
        // Glyph measures are in pixels. Dividing by the font's pixel size makes the text one unit
        // high whatever size is loaded; at 64 pixels an advance of 32 moves the pen half a unit.
        const float unitsPerPixel = 1.0f / font->PixelSize();
        Vec2 pen = GetTransform().Position().XY();
        for (char32_t c : text_) {
            const Glyph& g = font->GetGlyph(c);
            if (g.texture) {
                const float tw = static_cast<float>(g.texture->Width()), th = static_cast<float>(g.texture->Height());
                const Vec2 topLeft = pen + Vec2{g.offsetX * unitsPerPixel, g.offsetY * unitsPerPixel};
                const Vec2 size{g.srcW * unitsPerPixel, g.srcH * unitsPerPixel};
                // Corners run bottom left, bottom right, top right, top left, and the texture
                // coordinates must keep the same order. World y grows upwards but texture rows
                // grow downwards, so the bottom corners take srcY + srcH.
                const Vec2 corners[4] = {topLeft - Vec2{0, size.y}, topLeft + Vec2{size.x, -size.y},
                                         topLeft + Vec2{size.x, 0}, topLeft};
                const Vec2 uvs[4] = {{g.srcX / tw, (g.srcY + g.srcH) / th},
                                     {(g.srcX + g.srcW) / tw, (g.srcY + g.srcH) / th},
                                     {(g.srcX + g.srcW) / tw, g.srcY / th},
                                     {g.srcX / tw, g.srcY / th}};
                context.Quad(g.texture, corners, uvs, color_);
            }
            // Outside the texture test, so that a glyph with no picture still takes up its width.
            pen.x += g.advance * unitsPerPixel;
        }
    }

private:
    std::u32string text_;
    Color color_;
};

// Opaque squares of 8 pixels, four by four, with b in the first corner. Colours are 0xRRGGBB: the
// shifts and casts cut 0x6d4c33 into 0x6d, 0x4c and 0x33. Each call makes a new texture.
TexturePtr Checks(uint32_t a, uint32_t b) {
    std::vector<unsigned char> px;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint32_t c = ((x / 8 + y / 8) % 2) ? a : b;
            px.insert(px.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                 static_cast<unsigned char>(c), 255});
        }
    return RenderDevice::Instance().CreateTexture(32, 32, px);
}

void Build(Scene& scene) {
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.SetOrthographicSize(11);
    camera.SetBackgroundColor(Color::Hex(0x86b7de));

    std::vector<Vec2> top;
    // 81 points one unit apart, from x = -30 to x = 50, with heights between -7.5 and -2.5.
    for (int i = 0; i <= 80; ++i) top.push_back({-30.0f + i, -5.0f + 2.5f * std::sin(i * 0.25f)});
    std::vector<Vec2> outline = top;
    // The bottom corners lie under the last and then the first surface point. In this order the
    // outline runs round the ground without crossing itself.
    outline.insert(outline.end(), {{50, -20}, {-30, -20}});
    auto& ground = scene.CreateObject("ground").AddComponent<PolygonRenderer>();
    ground.SetPoints(outline);
    ground.SetTexture(Checks(0x6d4c33, 0x5d3f2a), {2, 2});
    auto& grass = scene.CreateObject("grass").AddComponent<StripRenderer>();
    // The same points as the ground's upper edge, so the strip follows it exactly.
    grass.SetPoints(top);
    grass.SetWidth(0.9f);
    grass.SetLineAt(0.3f);
    grass.SetTexture(Checks(0x5cb85c, 0x3e8e41), 1.5f);
    grass.SetOrderInLayer(1);

    // Position, angle, size and opacity change together. The first crate is at (-14, 2), upright,
    // at scale 1 and alpha 0.6; the last is at (8.5, 3), turned by 75 degrees, at scale 2 and
    // fully opaque.
    for (int i = 0; i < 6; ++i) {
        GameObject& crate = scene.CreateObject("crate");
        crate.GetTransform().SetPosition(Vec3{-14.0f + i * 4.5f, 2.0f + (i % 2), 0.0f});
        crate.GetTransform().SetRotation(i * 15.0f);
        crate.GetTransform().SetLocalScale(1.0f + 0.2f * i);
        crate.AddComponent<SpriteRenderer>(Sprite::FromTexture(Checks(0xc0392b, 0xf5f5f5), 16))
            .SetColor(Color{1, 1, 1, 0.6f + 0.08f * i});
    }

    // The first car as drawn by the art tools: body, turbo behind it, wheels in front.
    GameObject& car = scene.CreateObject("car");
    car.GetTransform().SetPosition(Vec2{-5.0f, -4.1f});
    auto part = [&](const char* picture, Vec2 at, int order) {
        GameObject& o = scene.CreateObject(picture, &car);
        // Relative to the car, so moving the car object moves all its parts. The body ends up at
        // (-5, -3.72).
        o.GetTransform().SetLocalPosition(at);
        // Gives the turbo order 9, the body 10 and the wheels 11, all above the grass at 1.
        o.AddComponent<SpriteRenderer>(Sprite::Load(picture)).SetOrderInLayer(10 + order);
    };
    part("cars/car_0/body.png", {0.0f, 0.38f}, 0);
    part("cars/car_0/turbo.png", {-1.324f, 0.355f}, -1);
    part("cars/car_0/wheel_1.png", {-1.3f, -0.45f}, 1);
    part("cars/car_0/wheel_1.png", {1.3f, -0.45f}, 1);

    auto& line = scene.CreateObject("line").AddComponent<LineRenderer>();
    line.SetPoints({{-18, 8}, {-12, 5}, {-6, 8.5f}, {0, 5.5f}, {6, 8}});
    line.SetWidth(0.35f);
    line.SetColor(Color::Hex(0xffd54f));

    ParticleSystem::Settings smoke;
    // With lifetimes of 1.2 to 2 seconds, this rate keeps roughly 48 to 80 particles alive.
    smoke.rateOverTime = 40;
    smoke.startSpeed = {1.5f, 4.0f};
    smoke.startSize = {0.6f, 1.2f};
    smoke.startLifetime = {1.2f, 2.0f};
    smoke.gravityModifier = -0.05f;
    // Orange turns to grey at 30% of the lifetime, then fades to zero alpha at the end, so
    // particles don't vanish abruptly.
    smoke.colorOverLifetime = {
        {{0.0f, Color::Hex(0xff9800)}, {0.3f, Color::Hex(0x9e9e9e, 0.8f)}, {1.0f, Color::Hex(0x616161, 0.0f)}}};
    smoke.sizeOverLifetime = FloatCurve::Between(0.6f, 2.2f);
    smoke.sprite = Sprite::Load("fx/smoke.png");
    smoke.angularVelocity = {-90.0f, 90.0f};
    GameObject& fx = scene.CreateObject("smoke");
    fx.GetTransform().SetPosition(Vec2{10, -2});
    fx.AddComponent<ParticleSystem>(smoke);

    GameObject& label = scene.CreateObject("label");
    label.GetTransform().SetPosition(Vec2{-17, -9});
    // Cyrillic, a long dash and an umlaut test glyphs beyond ASCII. The U prefix gives one
    // char32_t per character here, which the label's drawing loop and width estimate count on.
    label.AddComponent<ShowcaseLabel>(U"Привет! Hill Havoc — Ärger", Color::White()).SetSortingLayer("Foreground");
}

}  // namespace

// A second call changes nothing, as the name is then already taken.
void RegisterRenderShowcase(SceneManager& scenes) {
    if (!scenes.IsRegistered("render_showcase")) scenes.Register("render_showcase", Build);
}

}  // namespace hh
