/*
 * Works out which rectangle of a big picture its parent can show, loads just that and lays it out
 * as child pieces. Start and every screen size change take the same path: measure, compare with
 * the part already held, and rebuild only if something needed is missing. Show has to supply the
 * scene and sprite first.
 */
#include "platform/ui/LargePicture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CoverScaler.h"
#include "platform/ui/PicturePieces.h"
#include "platform/ui/RectTransform.h"

namespace hh {

namespace {

constexpr int kMargin = 32;  // picture pixels beyond the screen's edge: filtering, and a little resizing
constexpr int kGrid = 64;

// Rounds down to a multiple of kGrid, below zero too: 70 gives 64 and -10 gives -64, where plain
// division would give 0.
int Down(int v) { return v >= 0 ? v / kGrid * kGrid : -((-v + kGrid - 1) / kGrid * kGrid); }
int Up(int v) { return -Down(-v); }

// The bounding box of both. Only a may be empty, as on the first build; the caller has already
// ruled out an empty b.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

}  // namespace

PixelRect LargePicture::PartShown(Vec2 pictureSize, Vec2 parentSize) {
    const int w = static_cast<int>(std::lround(pictureSize.x)), h = static_cast<int>(std::lround(pictureSize.y));
    if (w <= 0 || h <= 0) return {};
    const float scale = CoverScaler::ScaleFor(pictureSize, parentSize, true, true);
    // Whole picture pixels across and down that the parent shows, centred on the picture's centre.
    const int shownW = static_cast<int>(std::ceil(parentSize.x / scale - 1e-3f));
    // The small subtraction keeps float noise just above a whole number from adding a pixel.
    const int shownH = static_cast<int>(std::ceil(parentSize.y / scale - 1e-3f));
    // With w 2000 and shownW 1000, 468 goes down to 448 and 1532 up to 1536; the clamps keep the
    // span inside the picture.
    const int x0 = std::max(0, Down((w - shownW) / 2 - kMargin)), x1 = std::min(w, Up((w + shownW + 1) / 2 + kMargin));
    const int y0 = std::max(0, Down((h - shownH) / 2 - kMargin)), y1 = std::min(h, Up((h + shownH + 1) / 2 + kMargin));
    if (x1 <= x0 || y1 <= y0) return {0, 0, w, h};
    return {x0, y0, x1 - x0, y1 - y0};
}

PictureFit LargePicture::FitFor(const PixelRect& part) {
    PictureFit fit{{0.0f, 0.0f}};  // its scale on screen follows the screen: kept as it is
    fit.part = part;
    return fit;
}

void LargePicture::Show(Scene& scene, const std::string& sprite) {
    scene_ = &scene;
    sprite_ = sprite;
}

void LargePicture::Start() { OnScreenSizeChanged(); }

void LargePicture::OnScreenSizeChanged() {
    const RectTransform* rect = Object().GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!scene_ || !parent) return;
    const PixelRect needed = PartShown(rect->Size(), parent->Size());
    // A smaller screen keeps the larger part, so shrinking never rebuilds.
    if (needed.IsEmpty() || part_.Contains(needed)) return;
    Build(Union(part_, needed));
}

void LargePicture::Build(const PixelRect& part) {
    auto* rect = Object().GetComponent<RectTransform>();
    const Vec2 size = rect->Size();
    if (pieces_) scene_->Destroy(*pieces_);
    part_ = part;
    GameObject& holder = scene_->CreateObject("shown part", &Object());
    pieces_ = &holder;
    auto& shown = holder.AddComponent<RectTransform>();
    // Anchors run from the lower left; the part is counted from the top left.
    shown.SetAnchors({part.x / size.x, 1.0f - (part.y + part.h) / size.y},
                     {(part.x + part.w) / size.x, 1.0f - part.y / size.y});
    // Adding no size leaves exactly the anchors' span: y 0, h 640 of a 1000 high picture covers
    // 0.36 to 1.
    shown.SetSizeDelta({});
    AddPicturePieces(*scene_, shown, Sprite::Load(sprite_, FitFor(part)), false, kMaxPiece);
}

}  // namespace hh
