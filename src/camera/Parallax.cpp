/*
 * Keeps a row of equal tiles behind the camera as an endless band. Init measures a tile, stores
 * the base offsets, fits the band to the view and enables the component; LateUpdate then moves the
 * whole band and lets an outer tile jump over when the camera nears an end. leftIndex and
 * rightIndex walk round layers as a ring, so tiles change place without the list being reordered.
 */
#include "camera/Parallax.h"

#include "camera/CameraFollow.h"
#include "platform/render/Camera.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"

namespace hh {
const Transform* Parallax::StageCamera() const { return stageCamera ? &stageCamera->GetTransform() : nullptr; }

SpriteRenderer* Parallax::Picture(int index) const {
    return layers[index] ? layers[index]->Owner().GetComponent<SpriteRenderer>() : nullptr;
}

void Parallax::Init() {
    if (layers.empty()) return;
    leftIndex = 0;
    rightIndex = static_cast<int>(layers.size()) - 1;
    if (SpriteRenderer* first = Picture(0)) backgroundSize = first->WorldSize().x;
    baseOffsetY_ = parallaxOffset.y;
    baseCameraOffset_ = parallaxCameraOffset;
    FitToView();
    if (const Transform* camera = StageCamera()) GetTransform().SetPosition(camera->Position() + parallaxOffset);
    SetEnabled(true);
    for (Parallax* band : linkedLayers)
        if (band && band != this) band->Init();
}

void Parallax::FitToView() {
    const float a = static_cast<float>(Device::ScreenWidth()) / static_cast<float>(std::max(1, Device::ScreenHeight()));
    parallaxOffset.y = CameraFollow::IsNarrowScreen(a) ? 0.0f : baseOffsetY_;
    const Camera* camera = stageCamera;
    if (!camera || backgroundSize <= 0.0f) return;
    const float halfView = camera->OrthographicSize() * a;
    // The view's edge must stay 1 unit inside the outer tile: a half view of 25 with tiles 20 wide
    // gives 25 - 10 + 1 = 16, which beats a base of 12; a half view of 16 gives 7, so the base
    // stays.
    parallaxCameraOffset = std::max(baseCameraOffset_, halfView - backgroundSize * 0.5f + 1.0f);
}

void Parallax::LateUpdate() {
    const Transform* camera = StageCamera();
    if (!camera || layers.empty()) return;
    const Vec3 q = camera->Position() + parallaxOffset;
    // At a speed of 0.8 a camera move of 10 shifts the band by 8, so it slides back 2 on screen; y
    // and z follow the camera in full.
    GetTransform().SetPosition(Vec3{parallaxSpeed.x * q.x, q.y, q.z});
    const float x = cameraTransform ? cameraTransform->Position().x : camera->Position().x;
    if (x < layers[leftIndex]->Position().x + parallaxCameraOffset) ScrollLeft();
    if (x > layers[rightIndex]->Position().x - parallaxCameraOffset) ScrollRight();
}

void Parallax::ScrollLeft() {
    const int count = static_cast<int>(layers.size());
    const Vec3 left = layers[leftIndex]->Position();
    layers[rightIndex]->SetPosition(Vec3{left.x - backgroundSize, left.y, left.z});
    const int oldRight = rightIndex;
    leftIndex = oldRight;
    // With three tiles and ends 0 and 2, tile 2 becomes the left end and tile 1 the right end.
    rightIndex = oldRight - 1 < 0 ? count - 1 : oldRight - 1;
}

void Parallax::ScrollRight() {
    const int count = static_cast<int>(layers.size());
    const Vec3 right = layers[rightIndex]->Position();
    layers[leftIndex]->SetPosition(Vec3{right.x + backgroundSize, right.y, right.z});
    const int oldLeft = leftIndex;
    rightIndex = oldLeft;
    leftIndex = oldLeft + 1 == count ? 0 : oldLeft + 1;
    // leftIndex becomes 2 just after tile 1 has jumped to the right end, which is when it takes
    // over tile 0's picture, once.
    if (isFirstDiff && leftIndex == 2 && count > 1) {
        SpriteRenderer* tile1 = Picture(1);
        SpriteRenderer* tile0 = Picture(0);
        if (tile1 && tile0) tile1->SetSprite(tile0->GetSprite());
        isFirstDiff = false;
    }
}

}  // namespace hh
