/*
 * Builds the garage's stage map: a sideways scrolling picture with the route, pins, cars, stage
 * signs and position marker on it, and a fixed overlay on top. The layout is read first, since its
 * size and coordinates place nearly everything inside the scrolled content. Each helper stores
 * what it makes in the MapController, which is linked both ways with the MenuController. Widgets
 * added to the content scroll with the map, and those added to the view stay put.
 */
#include "content/GarageParts.h"

#include <optional>

#include "content/MapLayout.h"
#include "content/WidgetKit.h"
#include "platform/ui/CoverScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/files/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/CarUIObject.h"
#include "ui/garage/CheckpointUIObject.h"
#include "ui/garage/LineAnimator.h"
#include "ui/garage/MapController.h"
#include "ui/garage/MenuController.h"

namespace hh::garage {
namespace {

constexpr char kLayoutFile[] = "sprites/map/map.txt";
const Color kOutside = Color::Hex(0x1b1820);                // round the map on screens wider than it
const Color kUnreached = Color{0.56f, 0.56f, 0.62f, 1.0f};  // a pin not reached yet
const Color kReached = Color::Hex(0xffc93c);                // the checkpoint colour
const Color kPlate = Color::Hex(0x1f1a17, 0.62f);           // behind the map's texts
constexpr float kMapCarUnitsPerPixel = 0.27f;               // map cars against their picture pixels
const Vec2 kPinSize{44.0f, 68.0f};
const Vec2 kPinHitArea{104.0f, 118.0f};
constexpr float kPinBelowTip = 16.0f;  // canvas units of the tap area under the pin's tip

// With hits set, the plate takes taps and drags itself; without it they pass to whatever lies
// below, which is what text backgrounds on a draggable map need.
UIImage& Plate(RectTransform& rect, Color color, float cornerRadius, bool hits) {
    auto& image = rect.Object().AddComponent<UIImage>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    image.SetRaycastTarget(hits);
    return image;
}

// Always yields a usable layout. An unreadable file and a file that fails to parse both end in one
// warning and the plain layout, so callers need no error path.
MapLayout LoadLayout() {
    std::string error = kLayoutFile + std::string(": cannot be read");
    if (std::optional<std::string> text = Resources::ReadText(kLayoutFile)) {
        // The message so far is for a file that can't be read. Once the text is there it no longer
        // applies, and Parse writes its own reason if it fails.
        error.clear();
        if (std::optional<MapLayout> layout = MapLayout::Parse(*text, kLayoutFile, error)) return *layout;
    }
    Log::Warn("map: " + error + "; the route is drawn on a plain map");
    return MapLayout::Plain();
}

// A widget placed by the map's own canvas units, from the map's lower-left corner.
RectTransform& OnMap(Scene& scene, GameObject& content, const std::string& name, Vec2 at, Vec2 size,
                     Vec2 pivot = {0.5f, 0.5f}) {
    return MakeWidget(scene, content, name, {0.0f, 0.0f}, at, size, pivot);
}

// The viewport over the whole screen and the map inside it, scrolled sideways by a finger or the mouse.
RectTransform& AddScrollView(Scene& scene, GameObject& view, MapController& map, const MapLayout& layout) {
    // The view must already have a RectTransform, as the pointer is used without a check;
    // BuildStageMap makes it with MakeWidget, which provides one.
    auto& viewRect = *view.GetComponent<RectTransform>();
    Plate(viewRect, kOutside, 0.0f, true);  // takes the drags that start off the map
    auto& scroll = view.AddComponent<ScrollRect>();
    // The content takes its size from the layout file and is anchored at the left middle of the
    // view, so the map opens from its left end and stays centred in height.
    RectTransform& content = MakeWidget(scene, view, "content", {0.0f, 0.5f}, {}, layout.size, {0.0f, 0.5f});
    // Screens taller than the map (4:3, portrait) see it larger, from top to bottom, and scroll further.
    content.Object().AddComponent<CoverScaler>().coverWidth = false;
    scroll.SetContent(&content);
    // Sideways only: the height is already fitted to the screen by the scaler.
    scroll.SetAxes(true, false);
    scroll.SetMovementType(ScrollMovement::Elastic);
    map.scrollRect = &scroll;
    // Each picture spans the full map height and starts at its own left edge. The plain layout
    // adds no pictures, so the loop does nothing then and the backdrop colour shows.
    for (const MapLayout::Piece& piece : layout.pictures) {
        RectTransform& rect = OnMap(scene, content.Object(), "picture", {piece.left, 0.0f},
                                    {piece.width, layout.size.y}, {0.0f, 0.0f});
        TiledPicture(scene, rect, piece.sprite, true);
    }
    return content;
}

// Gives the line animator three layers in the content: its own parent, one for rims and one for
// fills. Separate layers keep all rims apart from all fills, so the rim of one piece can't end up
// between the fills of two others.
void AddRouteLine(Scene& scene, GameObject& content, MapController& map) {
    auto layer = [&](const std::string& name) -> RectTransform& {
        RectTransform& rect = MakeWidget(scene, content, name, {0.0f, 0.0f}, {}, {});
        // Stretched over the content, a layer has the map's own area, so route coordinates mean
        // the same in it as in OnMap.
        rect.SetStretch();
        return rect;
    };
    RectTransform& lines = layer("lines");
    auto& animator = lines.Object().AddComponent<LineAnimator>();
    animator.parent = &lines;
    animator.rimLayer = &layer("lineRims");
    animator.fillLayer = &layer("lineFills");
    map.lineAnimator = &animator;
}

// A section's pin: white, tinted grey until reached, its section's number on its head.
CheckpointUIObject& SectionPin(Scene& scene, GameObject& content, int point, Vec2 at, int stage, int section) {
    // The pivot puts the given point at the pin's tip, not at the middle of the tap area. 16 / 118
    // is about 0.136 of the height, so the area reaches 16 units below the point and 102 above it.
    // The pin is raised by the same 16 inside the area, which brings its tip back to the point;
    // both must use kPinBelowTip.
    RectTransform& area = OnMap(scene, content, "checkpoint_" + std::to_string(point), at, kPinHitArea,
                                {0.5f, kPinBelowTip / kPinHitArea.y});
    area.Object().AddComponent<UIImage>().SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});  // the tap area
    RectTransform& pinRect = MakeWidget(scene, area.Object(), "pin", {0.5f, 0.0f}, {0.0f, kPinBelowTip}, kPinSize,
                                        {0.5f, 0.0f});
    UIImage& pin = Picture(pinRect, "ui/checkpoint.png");
    // The pin starts in the unreached colour; the reached one is kept in checkpointColor for a
    // later change.
    pin.SetColor(kUnreached);
    // The number is a child of the pin, so it moves and scales with it.
    RectTransform& number = MakeWidget(scene, pinRect.Object(), "number", {0.5f, 0.0f}, {0.0f, 38.0f}, {30.0f, 26.0f});
    AddLabel(number, std::to_string(section), 20.0f).SetOutline(kTextOutline, 2.0f);
    auto& checkpoint = area.Object().AddComponent<CheckpointUIObject>();
    checkpoint.stageId = stage;
    checkpoint.sectionId = section;
    checkpoint.checkpointImage = &pin;
    checkpoint.checkpointColor = kReached;
    auto& button = area.Object().AddComponent<UIButton>();
    // The button sits on the invisible tap area, so its press tints are directed to the pin, where
    // they can be seen.
    button.SetTargetGraphic(&pin);
    // The checkpoint and the button are on the same object, so the captured reference lives as
    // long as the listener can be called by a tap.
    button.AddListener([&checkpoint] { checkpoint.OnClick(); });
    checkpoint.button = &button;
    return checkpoint;
}

void AddCheckpoints(Scene& scene, GameObject& content, MapController& map, MenuController& menu,
                    const MapLayout& layout) {
    // One object is made for each route point, in order, so an index into checkpointUIObjects is a
    // route point and not a section number. The layout fills MapLayout::kRoutePoints points, so
    // that constant and the controller's must agree.
    for (int point = 0; point < MapController::kRoutePoints; ++point) {
        const Vec2 at = layout.points[size_t(point)];
        // Two points after the last section before the bends, and the end of the route, are not
        // sections; the rest get a pin.
        const bool section = point <= MapController::kLastSectionBeforeBends ||
                             (point >= MapController::kLastSectionBeforeBends + 3 &&
                              point < MapController::kEndOfRoute);
        CheckpointUIObject* checkpoint = nullptr;
        if (section) {
            // Taking off the two bends keeps the section count without a gap: the first point
            // after them continues right after the last one before. Three sections make a stage,
            // so s = 0 is stage 1 section 1, and s = 5 is stage 5 / 3 + 1 = 2, section 5 % 3 + 1 =
            // 3.
            const int s = point <= MapController::kLastSectionBeforeBends ? point : point - 2;
            checkpoint = &SectionPin(scene, content, point, at, s / 3 + 1, s % 3 + 1);
        } else {
            // The bends and the end of the route: no pin, no taps; the end shows its finish flag.
            RectTransform& rect = OnMap(scene, content, "routePoint_" + std::to_string(point), at, {}, {0.5f, 0.0f});
            checkpoint = &rect.Object().AddComponent<CheckpointUIObject>();
            // Marked static and given no button or image, a bend only holds its position for the
            // route. Its size stays zero unless it is the end.
            checkpoint->isStatic = true;
            if (point == MapController::kEndOfRoute) {
                rect.SetSize(PictureSize("map/finish.png"));
                Picture(rect, "map/finish.png");
            }
        }
        // Set for static points too, so code that walks the array finds both controllers on any
        // entry.
        checkpoint->menuController = &menu;
        checkpoint->mapController = &map;
        map.checkpointUIObjects[size_t(point)] = checkpoint;
    }
}

void AddCarsAndSigns(Scene& scene, GameObject& content, MapController& map, MenuMusicController& music,
                     const MapLayout& layout) {
    for (int car = 0; car < MapLayout::kCars; ++car) {
        // The position is a map coordinate from the layout, in the same units as the pins and
        // signs.
        const CarPlacement at{kMapCarUnitsPerPixel, {0.0f, 0.0f}, layout.cars[size_t(car)], true};
        map.mapCarUIObjects[size_t(car)] = &CarDisplay(scene, content, car, music, at);
    }
    for (int stage = 0; stage < MapLayout::kStages; ++stage) {
        // Names count from 1 like the stages, while the layout and stageSignTexts count from 0:
        // "stageSign_1" is entry 0.
        RectTransform& sign = OnMap(scene, content, "stageSign_" + std::to_string(stage + 1),
                                    layout.signs[size_t(stage)], {190.0f, 48.0f});
        Plate(sign, kPlate, 18.0f, false);
        RectTransform& text = MakeWidget(scene, sign.Object(), "text", {0.5f, 0.5f}, {0.0f, 2.0f}, {176.0f, 40.0f});
        // The text is left empty and is written later through stageSignTexts.
        UIText& label = AddLabel(text, "", 30.0f);
        label.SetAutoSize(true, 14.0f);
        map.stageSignTexts[size_t(stage)] = &label;
    }
}

// The marker: a plate on a stalk over the pin of the current section, with the section on it.
void AddMarker(Scene& scene, GameObject& content, MapController& map) {
    // The pivot is at the bottom centre, so giving the marker a route point's position stands it
    // on that pin's tip. Its plate then starts 62 units up, 6 below the top of a 68-unit pin.
    RectTransform& marker = OnMap(scene, content, "actualCheckpointMarker", {}, {150.0f, 160.0f}, {0.5f, 0.0f});
    RectTransform& plate = MakeWidget(scene, marker.Object(), "plate", {0.5f, 0.0f}, {0.0f, 62.0f},
                                      PictureSize("map/marker.png"), {0.5f, 0.0f});
    Picture(plate, "map/marker.png");
    RectTransform& text = MakeWidget(scene, plate.Object(), "label", {0.5f, 1.0f}, {0.0f, -32.0f}, {130.0f, 46.0f});
    UIText& label = AddLabel(text, "", 34.0f);
    label.SetAutoSize(true, 14.0f);
    // The section has to stay on one line, so a long text must be fitted by size and not by
    // wrapping.
    label.SetWrap(false);
    map.actualCheckpointMarker = &marker;
    map.mapActualPositionText = &label;
}

// Over the map, not scrolling: its name, the way back to the garage, and after the last stage the word
// that any checkpoint can be chosen.
void AddOverlay(Scene& scene, GameObject& view, MapController& map, MenuController& menu) {
    RectTransform& title = MakeWidget(scene, view, "title", {0.0f, 1.0f}, {40.0f, -54.0f}, {360.0f, 76.0f},
                                      {0.0f, 0.5f});
    UIText& titleText = AddLabel(title, TextManager::mapText, 60.0f, TextAlignH::Left);
    titleText.SetAutoSize(true, 24.0f);
    // The label is paired with the address of its string, not a copy, so the current text can be
    // read again after a change of language. A label left out of this list keeps the language it
    // was built in.
    menu.languageTexts.push_back({&titleText, &TextManager::mapText});
    // TextButton fills this pointer, which is why the label can be added to languageTexts only
    // after the call.
    UIText* garageLabel = nullptr;
    UIButton& garage = TextButton(scene, view, "mapGarageBtn", "ui/button_green.png", {1.0f, 1.0f}, {-170.0f, -64.0f},
                                  {280.0f, 100.0f}, TextManager::garageText, 46.0f, &garageLabel);
    garage.AddListener([&menu] { menu.MapOut(); });
    garage.SetInteractable(false);  // usable once an opening has played out
    menu.languageTexts.push_back({garageLabel, &TextManager::garageText});
    map.mapGarageBtn = &garage;

    RectTransform& hint = MakeWidget(scene, view, "endGameHint", {0.5f, 0.0f}, {0.0f, 34.0f}, {1000.0f, 56.0f});
    Plate(hint, kPlate, 26.0f, false);
    RectTransform& text = MakeWidget(scene, hint.Object(), "text", {0.5f, 0.5f}, {0.0f, 2.0f}, {960.0f, 48.0f});
    UIText& hintText = AddLabel(text, TextManager::endGameText, 28.0f);
    hintText.SetAutoSize(true, 14.0f);
    menu.languageTexts.push_back({&hintText, &TextManager::endGameText});
    map.endGameHint = &hint.Object();
    // Hidden from the start and reachable through endGameHint; its text is still in languageTexts,
    // so it follows the language while hidden.
    hint.Object().SetActive(false);
}

}  // namespace

void BuildStageMap(Scene& scene, GameObject& mapCanvas, MenuController& menu, MenuMusicController& music) {
    const MapLayout layout = LoadLayout();
    auto& map = mapCanvas.AddComponent<MapController>();
    // The links go both ways and are set before any helper runs, as the pins and the overlay hand
    // these two objects on.
    map.menuController = &menu;
    menu.mapController = &map;
    RectTransform& view = MakeWidget(scene, mapCanvas, "map", {0.5f, 0.5f}, {}, {1280.0f, 720.0f});
    view.SetStretch();
    map.map = &view.Object();
    // Everything that scrolls needs this content as its parent, so the scroll view comes before
    // the other helpers.
    RectTransform& content = AddScrollView(scene, view.Object(), map, layout);
    AddRouteLine(scene, content.Object(), map);
    AddCheckpoints(scene, content.Object(), map, menu, layout);
    AddCarsAndSigns(scene, content.Object(), map, music, layout);
    AddMarker(scene, content.Object(), map);
    AddOverlay(scene, view.Object(), map, menu);
    // Only the view is switched off. The MapController sits on the canvas object, outside the
    // view, so it isn't deactivated along with the map and can show it through its map pointer.
    view.Object().SetActive(false);
}

}  // namespace hh::garage
