#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/UIEvent.h"

namespace hh {

class UIGraphic;

// A widget that reacts to touches. A tap (press and release over it) calls the click listeners; press and
// release events serve hold buttons such as gas and tilt. Several fingers, and keys through SetHeldByKey,
// can hold it at once: it is pressed while any of them holds it. A non-interactable button is dimmed and
// lets touches through to what is under it. Pressed, it shrinks a little and darkens its graphic.
class UIButton : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    // Switching it off while held releases it.
    void SetInteractable(bool interactable);

    // The graphic that shows the state (the first graphic on this object unless set).
    UIGraphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(UIGraphic* graphic);

    // Tap listeners.
    int AddListener(std::function<void()> fn) { return onClick_.Add(std::move(fn)); }
    bool RemoveListener(int id) { return onClick_.Remove(id); }
    void RemoveAllListeners() { onClick_.Clear(); }
    UIEvent<>& OnClick() { return onClick_; }
    // The first holder pressed it / the last holder let go.
    UIEvent<>& OnPress() { return onPress_; }
    UIEvent<>& OnRelease() { return onRelease_; }

    bool IsHeld() const { return keyHeld_ || !pointers_.empty(); }
    int HolderCount() const { return static_cast<int>(pointers_.size()) + (keyHeld_ ? 1 : 0); }
    // A keyboard or gamepad control holds the button (ignored while not interactable).
    void SetHeldByKey(bool held);
    // A tap from code (keyboard confirm, scripted input): the click listeners run if it is interactable.
    void Click();

    // Look of the states (tints multiplied with the target graphic's colour) and the pressed scale.
    void SetTints(Color normal, Color pressed, Color disabled);
    void SetPressedScale(float scale) { pressedScale_ = scale; }

    // Called by the event system.
    bool PointerDown(int pointerId);
    // Released over the button (a tap when it was pressed by that pointer) or elsewhere.
    void PointerUp(int pointerId, bool over);
    // The pointer's gesture became a drag (scroll view) or was cancelled: release without a tap.
    void PointerCancel(int pointerId);
    bool IsHeldBy(int pointerId) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddHolder(int pointerId, bool key);
    void RemoveHolder(int pointerId, bool key);
    void ReleaseAll();
    void Refresh();

    bool interactable_ = true;
    bool keyHeld_ = false;
    std::vector<int> pointers_;
    ObjectRef<UIGraphic> target_;
    bool targetChosen_ = false;
    Color normalTint_ = Color::White();
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint_{0.6f, 0.6f, 0.6f, 0.5f};
    float pressedScale_ = 0.94f;
    UIEvent<> onClick_;
    UIEvent<> onPress_;
    UIEvent<> onRelease_;
};

}  // namespace hh
