#pragma once
// Closes every attempt that ends in a win or a failure: the time used (or the
// metres run), the stars won popping in one by one, a banner, and the coins
// earned, which it credits to the profile. Every second checkout of the process
// shows a full-screen advert. On the tutorial level it shows the three stars and,
// 3 s later, the HUD's tutorial end page, and credits nothing.
#include <array>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class GameController;
class PlayingButtonListenner;

class CheckoutPage : public eng::Component {
    ENG_OBJECT(CheckoutPage, eng::Component)

    static constexpr float kStarGap = 0.8f;  // seconds between two stars
    static constexpr float kStarDelay = 0.1f;

    eng::Ref<eng::ui::UILabel> time;
    eng::Ref<eng::ui::UILabel> coin;
    eng::Ref<eng::ui::UILabel> time2;
    eng::Ref<eng::ui::UILabel> end_text;
    std::array<eng::Ref<eng::GameObject>, 3> star_a;  // the won stars
    std::array<eng::Ref<eng::GameObject>, 3> star_b;  // the star places
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<eng::ui::UISprite> ee;
    eng::Ref<GameController> game;
    int p = 0;
    eng::Ref<eng::GameObject> win;
    eng::Ref<eng::GameObject> failed;
    eng::Ref<eng::GameObject> restart;
    eng::Ref<eng::GameObject> next;
    eng::Ref<PlayingButtonListenner> ui;

    // The coins of a normal level's win: scene x 50 - 30, a time bonus falling from
    // 20 + 200 / T (rounded down) for an instant finish to 0 from T + 10 s on, and
    // 10 more for three stars. T is the target time in seconds.
    static int WinReward(int scene, int targetTime, float timeUsed, int stars);

    void Awake() override;
    void Update() override;
    void find(eng::Transform* t);
    void notify(eng::Transform* t);
    // Fills and opens the page; the HUD's checkout calls it.
    void show();
    // The won stars, transparent until they pop in.
    void Win();
    eng::Routine WaitAndPrint(float waitTime, eng::Ref<eng::GameObject> r);
    eng::Routine WaitAndPrint2(float waitTime);

private:
    void Create();
    bool created_ = false;
};
