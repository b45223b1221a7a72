#include "content/GarageParts.h"

#include "content/WidgetKit.h"
#include "core/GameData.h"
#include "platform/RectTransform.h"
#include "platform/UIImage.h"
#include "ui/garage/MenuController.h"

namespace hh::garage {
namespace {

const Color kWallShadow = Color::Hex(0x2a2430);  // the room's own colour round the picture, for very wide screens
// Larger than any screen shows of it, centred on the screen: the car stands on its floor in front of the
// back wall.
constexpr char kWorkshop[] = "garage/workshop.png";

}  // namespace

void BuildRoom(Scene& scene, GameObject& carCanvas, MenuController& menu, MenuMusicController& music) {
    AddFullScreenImage(scene, carCanvas, "room", kWallShadow);
    RectTransform& workshop = MakeWidget(scene, carCanvas, "workshop", {0.5f, 0.5f}, {}, PictureSize(kWorkshop));
    TiledPicture(scene, workshop, kWorkshop, false);
    for (int car = 0; car < GameData::kCarCount; ++car)
        menu.carUIObjects[size_t(car)] = &CarDisplay(scene, carCanvas, car, music, CarPlacement{});
}

}  // namespace hh::garage
