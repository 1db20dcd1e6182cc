#pragma once
// The limited offer of the main menu: once the player holds more than five stars,
// the third character for 50 diamonds during the 48 hours (device clock) after the
// offer was first seen. Not due or over, it removes itself at the scene's start.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Character;
}
class FileUtils;
class VexaMainPage;

class VexaPurchase : public eng::Component {
    ENG_OBJECT(VexaPurchase, eng::Component)

    static constexpr int kStars = 5;          // more than this to be offered
    static constexpr int kHours = 48;
    static constexpr int kPrice = 50;         // diamonds
    static constexpr int kCharacter = 3;

    eng::DateTime now;
    eng::DateTime purchase;  // the first sight, to the second
    FileUtils* data = nullptr;
    int minute = 0, hour = 0, second = 0;
    eng::Ref<eng::ui::UILabel> time;
    Corvel::Info::Character* c = nullptr;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<eng::GameObject> ttt;  // the character shown with the offer
    eng::Ref<eng::GameObject> finish;
    eng::Ref<VexaMainPage> ui;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // False, with nothing changed, when the diamonds are too few.
    bool buy();
    void Finish();
    // Removes the offer for this visit of the menu.
    void end();
    // "hh:mm:ss" left of the 48 hours; it stops at 00:00:00 when they run out while
    // the menu stays open (the offer ends at the next start of the menu).
    std::string Countdown();

private:
    int HoursPart() const;
};
