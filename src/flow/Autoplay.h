#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

class MenuController;
class UIButton;

// The bot's part in the garage when it plays the whole game (--autoplay); the driving and the stage's
// windows are the Autopilot's. It lives across scenes (the app puts it on the keep-alive scene) and acts
// whenever a garage is open, through the garage's own buttons and rules, a press at a time: it closes a
// window in front, buys upgrades for the current car by the policy below, then presses PLAY. Once the
// game-finished window has come up it quits. One log line per purchase.
//
// Purchase policy: the cheapest next level of any upgrade kind of the current car that the balance pays
// for (the lower kind first on a tie), again and again until none is affordable. The tutorial garage lets
// only the fuel through, once.
class Autoplay : public Behaviour {
public:
    float reactionTime = 0.4f;   // seconds between two presses
    float settleSeconds = 1.5f;  // the garage fades in before the first press

    void Update() override;

    // The upgrade kind the policy buys next, or -1 when there is none to buy.
    static int NextPurchase();

private:
    // Closes the window that stands in front of the garage (the stage map, the game-finished window),
    // a press at a time. True while one is in front.
    bool CloseWindowInFront(MenuController& menu);
    static bool GameFinishedSeen(const MenuController& menu);
    bool ShopOrPlay(MenuController& menu);
    void Buy(MenuController& menu);
    static UIButton* UpgradeButton(const MenuController& menu, int kind);

    MenuController* menu_ = nullptr;
    float wait_ = 0.0f;
    bool played_ = false;
    bool quitting_ = false;
};

}  // namespace hh
