#include "content/GarageParts.h"

#include "content/WidgetKit.h"
#include "core/GameData.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CoverScaler.h"
#include "platform/ui/LargePicture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/garage/MenuController.h"

namespace hh::garage {
namespace {

const Color kWallShadow = Color::Hex(0x2a2430);  // the room's own colour, under the picture while it loads
// Centred on the screen and taller and wider than the screens from 9:16 to 21:9 show of it: the car stands
// on its floor in front of the back wall. Wider or taller ones scale it up to cover them.
constexpr char kWorkshop[] = "garage/workshop.png";
// The beam under the roof, always along the top of the view.
constexpr char kCeiling[] = "garage/ceiling.png";

}  // namespace

void BuildRoom(Scene& scene, GameObject& carCanvas, MenuController& menu, MenuMusicController& music) {
    AddFullScreenImage(scene, carCanvas, "room", kWallShadow);
    RectTransform& workshop = MakeWidget(scene, carCanvas, "workshop", {0.5f, 0.5f}, {}, Sprite::FileSize(kWorkshop));
    workshop.Object().AddComponent<CoverScaler>();
    workshop.Object().AddComponent<LargePicture>().Show(scene, kWorkshop);
    RectTransform& ceiling = MakeWidget(scene, carCanvas, "ceiling", {0.5f, 1.0f}, {}, PictureSize(kCeiling),
                                        {0.5f, 1.0f});
    Picture(ceiling, kCeiling);  // one piece: the pieces of a see-through picture would show where they overlap
    ceiling.Object().AddComponent<CoverScaler>().coverHeight = false;
    for (int car = 0; car < GameData::kCarCount; ++car)
        menu.carUIObjects[size_t(car)] = &CarDisplay(scene, carCanvas, car, music, CarPlacement{});
}

}  // namespace hh::garage

namespace hh {

void PreloadGarage(Vec2 screenPixels) {
    const Vec2 size = Sprite::FileSize(garage::kWorkshop);
    Sprite::Load(garage::kWorkshop, LargePicture::FitFor(LargePicture::PartShown(size, CanvasUnitsOn(screenPixels))));
}

}  // namespace hh
