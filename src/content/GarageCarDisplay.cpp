/*
 * Turns a car's geometry file into a tree of UI pictures and returns the CarUIObject that holds
 * them. CarDisplay loads the layout, makes a root widget with a body widget inside, hangs the body
 * parts on the body and the wheels on the root, and records the pieces in the display's fields.
 * World units become canvas units through kCarPixelsPerUnit and the placement's scale, so one
 * layout serves both the garage and the map. A car whose file can't be used still appears, with a
 * plain layout.
 */
#include "content/GarageParts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "content/CarLayout.h"
#include "content/WidgetKit.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/files/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"
#include "ui/garage/CarUIObject.h"

namespace hh::garage {
namespace {

constexpr float kCarPixelsPerUnit = 128.0f;  // car geometry files: picture pixels per world unit
constexpr float kLockHeight = 1.0f;          // the lock on a map car, against the height of the car's body

// Falls back to a body and two wheels when the file can't be read or parsed. Parse sets error when
// it fails, and that is what triggers the warning; a file that gives no text leaves error empty.
CarLayout LoadLayout(int car) {
    const std::string name = "sprites/cars/car_" + std::to_string(car) + ".txt";
    std::string error;
    if (std::optional<std::string> text = Resources::ReadText(name))
        if (std::optional<CarLayout> layout = CarLayout::Parse(*text, name, error)) return *layout;
    if (!error.empty()) Log::Warn("garage: " + error + "; the car is shown without its parts");
    CarLayout plain;
    plain.body = {"cars/car_" + std::to_string(car) + "/body.png", {0.0f, 0.38f}, 0};
    plain.wheels = {{{-1.3f, -0.45f}, 0.46f}, {{1.3f, -0.45f}, 0.46f}};
    // Just the basic wheel, and no turbo, gun or armour: AddBodyParts then makes the body picture
    // alone.
    plain.wheelPictures = {{"cars/car_" + std::to_string(car) + "/wheel_0.png", {}, 1}};
    return plain;
}

// The body and the parts that ride on it, in their drawing order; every part starts hidden.
void AddBodyParts(Scene& scene, CarUIObject& display, const CarLayout& layout, float scale) {
    const float unit = kCarPixelsPerUnit * scale;  // canvas units per world unit
    RectTransform& body = *display.carBody;
    auto part = [&](const std::string& name, const CarLayout::Picture& p) -> RectTransform& {
        // Sizes are in picture pixels and take the scale alone; positions are in world units and
        // take unit, which includes the 128 pixels per world unit. At scale 0.5 an x of 1.3
        // becomes 83.2 canvas units.
        const Vec2 size = PictureSize(p.sprite) * scale;
        RectTransform& rect = MakeWidget(scene, body.Object(), name, {0.5f, 0.5f}, p.position * unit, size);
        Picture(rect, p.sprite);
        return rect;
    };
    // A part waiting to be made. The slot is the variable that receives its widget, so that the
    // parts can be sorted first and created afterwards.
    struct Placed {
        const CarLayout::Picture* picture;
        RectTransform** slot;
        std::string name;
    };
    // Only gives the body entry somewhere to write: the body picture takes part in the sort, but
    // is not hidden with the others below.
    RectTransform* bodyRect = nullptr;
    std::vector<Placed> parts{{&layout.body, &bodyRect, "bodyPicture"}};
    if (!layout.turbo.sprite.empty()) parts.push_back({&layout.turbo, &display.turbo, "turbo"});
    if (!layout.gun.sprite.empty()) parts.push_back({&layout.gun, &display.gun, "gun"});
    // Sized before the loop takes the addresses of its elements; growing the vector afterwards
    // could leave those slots dangling.
    display.armors.assign(layout.armors.size(), nullptr);
    for (size_t i = 0; i < layout.armors.size(); ++i)
        parts.push_back({&layout.armors[i], &display.armors[i], "armor_" + std::to_string(i)});
    // Creation order is drawing order, so a turbo on layer -1 is made before the body on layer 0.
    // Being stable, the sort keeps the list order for equal layers: body, turbo, gun, then the
    // armours in fitting order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Placed& a, const Placed& b) { return a.picture->layer < b.picture->layer; });
    for (const Placed& p : parts) *p.slot = &part(p.name, *p.picture);
    for (RectTransform* armor : display.armors) armor->Object().SetActive(false);
    // Turbo and gun are tested because a layout may lack them; each armour slot was filled by the
    // loop above.
    if (display.turbo) display.turbo->Object().SetActive(false);
    if (display.gun) display.gun->Object().SetActive(false);
}

void AddWheels(Scene& scene, CarUIObject& display, const CarLayout& layout, float scale) {
    const float unit = kCarPixelsPerUnit * scale;
    // Level 0 goes straight onto the wheel images, and without it no wheels are made. The sprites
    // kept for later start at level 1, so wheelSprites[0] is wheelPictures[1].
    const std::string basic = layout.wheelPictures.empty() ? "" : layout.wheelPictures[0].sprite;
    for (size_t i = 1; i < layout.wheelPictures.size(); ++i)
        display.wheelSprites.push_back(Sprite::Load(layout.wheelPictures[i].sprite));
    for (size_t i = 0; i < layout.wheels.size() && !basic.empty(); ++i) {
        // The diameter in canvas units: a radius of 0.46 at scale 0.5 gives 2 * 0.46 * 64 = 58.88.
        const float size = 2.0f * layout.wheels[i].radius * unit;
        RectTransform& wheel = MakeWidget(scene, display.Object(), "wheel_" + std::to_string(i), {0.5f, 0.5f},
                                          layout.wheels[i].position * unit, {size, size});
        display.wheelImgs.push_back(&Picture(wheel, basic));
    }
}

// The sheet over the whole car and the lock on it, shown while the car is locked.
void AddLock(Scene& scene, CarUIObject& display, Vec2 carSize) {
    RectTransform& sheet = MakeWidget(scene, display.Object(), "sheet", {0.5f, 0.5f}, {0.0f, -carSize.y * 0.05f},
                                      carSize * 1.08f);
    display.sheetImg = &Picture(sheet, "map/car_sheet.png");
    const Vec2 lockPicture = PictureSize("ui/lock.png");
    const float lockHeight = carSize.y * kLockHeight;
    // The width follows from the height so that the picture keeps its proportions: a 60 by 80 lock
    // on a car 100 high becomes 75 by 100.
    RectTransform& lock = MakeWidget(scene, display.Object(), "lock", {0.5f, 0.5f}, {0.0f, carSize.y * 0.05f},
                                     {lockHeight * lockPicture.x / lockPicture.y, lockHeight});
    display.lockImg = &Picture(lock, "ui/lock.png");
}

}  // namespace

// A car's picture from its geometry file: the parts behind the body, the body, the parts in front, then the
// wheels. Every part but the wheels rides on the body, so that the bounce carries them.
CarUIObject& CarDisplay(Scene& scene, GameObject& parent, int car, MenuMusicController& music, const CarPlacement& at) {
    const CarLayout layout = LoadLayout(car);
    const Vec2 bodySize = PictureSize(layout.body.sprite) * at.unitsPerPixel;
    const Vec2 size = Vec2{bodySize.x, bodySize.y * 1.6f};
    RectTransform& root = MakeWidget(scene, parent, "car_" + std::to_string(car), at.anchor, at.position, size);
    auto& display = root.Object().AddComponent<CarUIObject>();
    display.carId = car;
    display.unitsPerPixel = at.unitsPerPixel;
    display.menuMusicController = &music;
    display.isOnMap = at.onMap;
    display.carBody = &MakeWidget(scene, root.Object(), "body", {0.5f, 0.5f}, {}, size);
    AddBodyParts(scene, display, layout, at.unitsPerPixel);
    AddWheels(scene, display, layout, at.unitsPerPixel);
    // Only map cars get a sheet and a lock, and they stay active; a garage car starts hidden.
    if (at.onMap) AddLock(scene, display, bodySize);
    else root.Object().SetActive(false);
    return display;
}

}  // namespace hh::garage
