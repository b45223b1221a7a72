#pragma once
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/math/Vec2.h"

namespace hh {

class GameObject;
class Input;
class ScrollRect;
class UIButton;
class UIGraphic;

// A finger or the mouse on the screen. Positions are pixels of the drawing surface (origin top left).
struct UIPointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    int pointerId = 0;  // the mouse is 0; each finger has its own id
    Vec2 position{};
};

// Routes pointers to the widgets: the topmost raycast-target graphic under a pointer takes it (canvases by
// sort order, then hierarchy order), except that graphics of a non-interactable button let it through to
// what lies below. A press holds the button under the finger until that finger lifts; lifting over the
// same widget is a tap (click listeners, then OnTap of the widget's behaviours). A finger that moves far
// enough inside a scroll view drags it instead, which cancels the tap. Every finger is tracked on its own,
// so two fingers hold two buttons.
class UIEventSystem {
public:
    // Pixels a pointer must travel before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    struct Hit {
        UIGraphic* graphic = nullptr;
        UIButton* button = nullptr;    // the interactable button the graphic belongs to, if any
        GameObject* target = nullptr;  // what the tap goes to: the button's object, else the graphic's
        explicit operator bool() const { return graphic != nullptr; }
    };

    // The process-wide one that the frame's input feeds.
    static UIEventSystem& Instance();

    // Each returns true when the pointer is on a widget (so the world below should not see it).
    bool Handle(const UIPointerEvent& event);
    bool PointerDown(int pointerId, Vec2 pixel);
    bool PointerMove(int pointerId, Vec2 pixel);
    bool PointerUp(int pointerId, Vec2 pixel);
    void PointerCancel(int pointerId);
    // Lets go of everything (focus lost, scene change).
    void CancelAll();
    // Feeds this frame's pointers from the input service and marks those that land on a widget as taken,
    // so that taps on the world ignore them. Call it once a frame before the world's taps.
    void ProcessInput(Input& input);

    // A press from the keyboard or a controller: the button's click listeners, then OnTap of its object's
    // behaviours, as a tap would (nothing when it is not interactable).
    static void Press(UIButton& button);

    static Hit Raycast(Vec2 pixel);
    static bool IsPointerOverUI(Vec2 pixel) { return static_cast<bool>(Raycast(pixel)); }
    bool IsPointerDown(int pointerId) const { return Find(pointerId) != nullptr; }

private:
    struct Pointer {
        int id = 0;
        Vec2 start{};
        Vec2 last{};
        bool onWidget = false;
        ObjectRef<UIButton> button;
        ObjectRef<GameObject> target;
        ObjectRef<ScrollRect> scroll;
        bool dragging = false;
    };
    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    void Remove(int id);

    std::vector<Pointer> pointers_;
};

}  // namespace hh
