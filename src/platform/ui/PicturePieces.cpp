#include "platform/ui/PicturePieces.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace hh {

UIImage& AddPicturePieces(Scene& scene, RectTransform& rect, const SpritePtr& picture, bool hits, int maxPiece) {
    const PixelRect all = picture->Rect();
    maxPiece = std::max(maxPiece, 1);
    const int cols = std::max(1, (all.w + maxPiece - 1) / maxPiece),
              rows = std::max(1, (all.h + maxPiece - 1) / maxPiece);
    UIImage* first = nullptr;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Piece edges on whole pixels; each piece reaches one pixel into the next, so that no seam shows
            // where a scaled screen puts an edge between two pixels.
            const int x0 = all.w * i / cols, x1 = std::min(all.w, all.w * (i + 1) / cols + 1);
            const int y0 = all.h * j / rows, y1 = std::min(all.h, all.h * (j + 1) / rows + 1);  // from the bottom
            GameObject& object = scene.CreateObject("piece", &rect.Object());
            auto& piece = object.AddComponent<RectTransform>();
            piece.SetAnchors({float(x0) / float(all.w), float(y0) / float(all.h)},
                             {float(x1) / float(all.w), float(y1) / float(all.h)});
            piece.SetSizeDelta({});
            auto& image = object.AddComponent<UIImage>();
            image.SetTexture(picture->GetTexture(), {all.x + x0, all.y + all.h - y1, x1 - x0, y1 - y0});
            image.SetRaycastTarget(hits);
            if (!first) first = &image;
        }
    return *first;
}

}  // namespace hh
