#pragma once
#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/PictureReduction.h"
#include "platform/render/PixelRect.h"
#include "platform/scene/Behaviour.h"

namespace hh {

class Scene;

// A picture larger than any one screen shows (a backdrop drawn for every shape from tall phones to wide
// monitors), centred on its parent and covering it (with a CoverScaler beside it): only the part the screen
// shows, with a margin, becomes a texture, drawn in pieces. Making a texture costs the software drawing of a
// window for every pixel, shown or not. When the screen comes to show more (a window made wider, a phone
// turned), a part holding both is made.
class LargePicture : public Behaviour {
public:
    static constexpr int kMaxPiece = 256;

    // The widget's size must be the picture file's (Sprite::FileSize). The pieces are made as it starts, when
    // its canvas knows its size.
    void Show(Scene& scene, const std::string& sprite);
    // The part of a picture of this size (pixels) that a parent of this size (its units) shows, the picture
    // centred and scaled to cover it: with a margin, out to a grid so that a little resizing keeps it.
    static PixelRect PartShown(Vec2 pictureSize, Vec2 parentSize);
    // How that part is loaded, for a loader ahead of the first frame to share it.
    static PictureFit FitFor(const PixelRect& part);

    const PixelRect& Part() const { return part_; }

    void Start() override;
    void OnScreenSizeChanged() override;

private:
    void Build(const PixelRect& part);

    Scene* scene_ = nullptr;
    std::string sprite_;
    PixelRect part_;
    GameObject* pieces_ = nullptr;
};

}  // namespace hh
