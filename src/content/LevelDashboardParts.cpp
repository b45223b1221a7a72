/*
 * Builds the top of the stage's interface: three gauges, the distance bar with its markers, and
 * the bullet counter. The builders create widgets under the root and store pointers to the
 * changing parts in the Dashboard or DistanceBar; nothing here moves them afterwards. Later
 * siblings draw over earlier ones, so the order of creation matters.
 */
#include "content/LevelInterfaceParts.h"

#include <string>

#include "content/WidgetKit.h"

#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/level/Dashboard.h"
#include "ui/level/DistanceBar.h"

namespace hh::level_ui {
namespace {

// A gauge face with its hand turning about the face's centre.
Transform& Gauge(Scene& scene, GameObject& parent, const std::string& name, Vec2 position, float scale) {
    const std::string face = "ui/gauge_" + name + ".png", hand = "ui/hand_" + name + ".png";
    RectTransform& dial = Widget(scene, parent, "gauge_" + name, {0.0f, 1.0f}, position, PictureSize(face),
                                 {0.5f, 0.5f});
    AddPicture(dial, face).SetRaycastTarget(false);
    dial.GetTransform().SetLocalScale(scale);
    SpritePtr handSprite = Sprite::Load(hand);
    // The hand is pinned to the face's centre by its sprite's own pivot, so that is the point it
    // turns about, wherever it lies in the picture.
    RectTransform& needle = Widget(scene, dial.Object(), "hand_" + name, {0.5f, 0.5f}, {0.0f, 0.0f}, PictureSize(hand),
                                   handSprite->Pivot());
    AddPicture(needle, hand).SetRaycastTarget(false);
    return needle.GetTransform();
}

}  // namespace

// Dashboard, top left: fuel, speed, turbo.
void BuildGauges(Scene& scene, GameObject& root, Dashboard& dashboard) {
    dashboard.fuelHand = &Gauge(scene, root, "fuel", {78.0f, -80.0f}, 0.72f);
    dashboard.speedHand = &Gauge(scene, root, "speed", {238.0f, -106.0f}, 0.72f);
    dashboard.turboHand = &Gauge(scene, root, "turbo", {398.0f, -80.0f}, 0.72f);
    // The left end comes first in each pair: fuel and turbo sweep 130 in all, speed 240, split
    // evenly about zero.
    dashboard.fuelHandLeftRightAngle = {65.0f, -65.0f};
    dashboard.speedHandLeftRightAngle = {120.0f, -120.0f};
    dashboard.turboHandLeftRightAngle = {65.0f, -65.0f};
}

// Distance bar, top right of the gauges.
void BuildDistanceBar(Scene& scene, GameObject& root, DistanceBar& bar) {
    const DistanceTrack distance = BuildDistanceTrack(scene, root, {215.0f, -64.0f}, 560.0f, false);
    RectTransform& fillRect = distance.fillRect;
    bar.distanceBar = &distance.fill;
    // Markers are children of the fill bar, anchored at its left end, so x 0 is the start and, for
    // the 560 wide track, x 542 (560 - 18) the end.
    auto marker = [&](const std::string& name, const std::string& sprite) -> RectTransform& {
        SpritePtr s = Sprite::Load(sprite);
        RectTransform& r = Widget(scene, fillRect.Object(), name, {0.0f, 0.5f}, {0.0f, 0.0f}, PictureSize(sprite),
                                  s->Pivot());
        AddPicture(r, sprite).SetRaycastTarget(false);
        return r;
    };
    for (int k = 0; k < 3; ++k)
        bar.distanceBarTents.push_back(
            &marker("tent_" + std::to_string(k), k == 2 ? "ui/distance_finish.png" : "ui/distance_tent.png"));
    bar.bestDistanceMarker = &marker("bestDistance", "ui/distance_best.png");
    // The ghost's marker: the car's, washed and see-through, under the car's own.
    {
        // The washed sprite is set on the image directly, while the size still comes from the
        // plain car picture.
        SpritePtr s = Sprite::LoadWashed("ui/distance_car.png", Color{0.78f, 0.9f, 1.0f, 1.0f}, 0.5f);
        RectTransform& r = Widget(scene, fillRect.Object(), "ghostMarker", {0.0f, 0.5f}, {0.0f, 0.0f},
                                  PictureSize("ui/distance_car.png"), s->Pivot());
        UIImage& image = r.Object().AddComponent<UIImage>();
        image.SetSprite(s);
        image.SetRaycastTarget(false);
        image.SetAlpha(0.6f);
        r.Object().SetActive(false);
        bar.ghostDistanceMarker = &r;
    }
    // Made last so that it draws over the tents, the best mark and the ghost.
    bar.distanceBarActualDistanceMarker = &marker("carMarker", "ui/distance_car.png");
}

// Bullet counter, under the distance bar.
void BuildBulletCounter(Scene& scene, GameObject& root, Dashboard& dashboard) {
    // Centred at y -130 and 64 high, it spans -98 to -162, clear of the track, which ends at -64 -
    // 20 = -84.
    RectTransform& bullets = Widget(scene, root, "bulletBar", {0.5f, 1.0f}, {430.0f, -130.0f}, {150.0f, 64.0f},
                                    {0.5f, 0.5f});
    dashboard.bulletBar = &bullets.Object();
    RectTransform& bulletIcon = Widget(scene, bullets.Object(), "icon", {0.0f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    AddPicture(bulletIcon, "ui/bullet.png").SetRaycastTarget(false);
    // The 64 wide icon and a gap of 6 put the count at 70; its width of 80 then fills the 150 wide
    // bar.
    RectTransform& bulletCount = Widget(scene, bullets.Object(), "count", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 60.0f});
    dashboard.bulletCounterText = &AddLabel(bulletCount, "0", 40.0f, TextAlignH::Left);
}

}  // namespace hh::level_ui
