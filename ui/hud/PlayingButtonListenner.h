#pragma once
// The page listener of every level scene: it owns the HUD's pages (the title page
// before the first touch, the play page with the clock, lives row and booster
// button, the pause, replay, rating, help, unlock and closing pages, the
// tutorial's end pages), dispatches every HUD button by the clicked object's name
// and handles the back key. The level controller drives it through
// IPlayingButtonListenner; it calls the controller back (pause, booster, restart,
// revive, next level, leave).
//
// Three shapes, by the controller's flags: the low tier (a pause page with resume
// and quit, a black fade after each death), the tutorial level (title, play page,
// end pages; no clock, no lives) and the full HUD (normal levels and endless mode,
// which has no clock and its own title).
//
// Split by topic: PlayingButtonListenner.cpp (creation, what the level calls),
// _pages.cpp (pages, deaths, win, restart, the back key), _dispatch.cpp (buttons).
#include <array>
#include <string>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "level/IPlayingButtonListenner.h"
#include "ui/route/UIButtonListenner.h"

namespace Corvel::Constant {
class MyAchievement;
class MyEnvironment;
}  // namespace Corvel::Constant
namespace Qv::Scenes {
class SceneManager;
}
namespace eng::ui {
class TweenAlpha;
}
class CheckoutPage;
class dispear;
class FadeOut;
class GameController;
class ItemInformation;
class VexaBackPage;
class VexaResurrectionPage;
class VexaTransitionPage;
class yindaodaoju;

class PlayingButtonListenner : public UIButtonListenner, public IPlayingButtonListenner {
    ENG_OBJECT(PlayingButtonListenner, UIButtonListenner)

    static constexpr int kHearts = 5;        // slots 0 to 4 of the lives row; 5 to 9 are their frames
    static constexpr int kRateMetres = 200;  // an endless run this long may ask for a rating
    static constexpr int kRateLevel = 3;     // winning this level may ask for a rating

    Qv::Scenes::SceneManager* scenemanager = nullptr;
    eng::Ref<eng::ui::UILabel> name_text;
    eng::Ref<eng::ui::UILabel> best_time_text;
    eng::Ref<eng::ui::UISprite> ee;
    eng::Ref<GameController> game;
    eng::Ref<eng::GameObject> Settings;  // "SettingsPage"
    eng::Ref<eng::GameObject> Replay;    // "ReplayPage"
    eng::Ref<eng::GameObject> Game;      // "GamePage"
    eng::Ref<eng::GameObject> Tips;      // "TipsPage"
    eng::Ref<eng::ui::UILabel> time_recorder;  // "TimeTecorder"
    eng::Ref<eng::ui::UILabel> invert_text;    // "Invert_Text"
    eng::Ref<FadeOut> black;
    eng::Ref<eng::GameObject> pause;  // the low tier's pause page
    eng::Color invert_text_color{0, 197.0f / 255, 249.0f / 255, 1};
    eng::Ref<eng::GameObject> cup;
    eng::Ref<VexaBackPage> back_page;
    eng::Ref<CheckoutPage> check;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<VexaResurrectionPage> resurrection;
    // The booster button and its icon ("daoju" in scene data; daoju() is the
    // level's view of it).
    eng::Ref<eng::ui::UISprite> daoju_;
    eng::Ref<eng::ui::UISprite> daoju_icon;
    Corvel::Constant::MyAchievement* achievement = nullptr;
    eng::Ref<dispear> koutili;  // the energy point a restart spends
    bool is_restart = false;
    eng::Ref<VexaTransitionPage> transitionPage_;  // "transitionPage" in scene data
    eng::Ref<eng::GameObject> unlock_tips;
    eng::Ref<eng::ui::UILabel> unlock_text;
    eng::Ref<eng::ui::UILabel> unlock_text2;
    eng::Ref<eng::GameObject> RatePage;
    eng::Ref<eng::GameObject> HelpPage;
    int life = -1;
    eng::Ref<eng::GameObject> endTips;
    eng::Ref<eng::GameObject> notifacation;
    eng::Ref<eng::GameObject> last_level;
    eng::Ref<ItemInformation> item_information;
    eng::Ref<eng::GameObject> ItemShop;
    eng::Ref<yindaodaoju> y;
    std::array<eng::Ref<eng::GameObject>, 10> lifes;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    bool ButtonClick(Qv::UI::UIEvent* button) override;

    // What the level controller and the runner call.
    void ShowTips() override;
    void CloseTips() override;
    void ShowGame() override;
    void setTime(int t) override;
    void initLife(int n) override;
    void setLife(int n) override;
    void si() override;
    void huo() override;
    void lowDie() override;
    void ShowReplay(bool isshow) override;
    void ShowReplay();
    void ShowBackPage() override;
    void Win() override;
    eng::Component* daoju() override;
    eng::Component* transitionPage() override;
    // From the checkout page on the tutorial level.
    void showEndTips();

    void ShowSettings();
    void CloseSettings();
    void CloseReplay();
    void CloseGame();
    void CloseCheckout();
    void ShowHelp();
    void CloseHelp();
    void ShowRate();
    void CloseRate();
    void ShowLast();
    void HideLast();
    void OnSceneUnlock(int scene);
    void restart();
    void fail();
    void showShop();
    void showResurrection();
    void ShowCheckout();
    void hideEndTips();
    void showNotifacation();
    void hideNotifacation();
    void find(eng::Transform* t);
    void toggleNotifyGame(eng::Transform* t);
    void initLife2(int n);

    // "mm:ss" with both parts in two digits (minutes may run past 99).
    static std::string Clock(int seconds);

private:
    bool Tutorial() const;
    bool Low() const;
    bool Endless() const;
    // The play page's branch that holds the clock (the clock's own object when it
    // sits right under the page); none without a clock.
    eng::GameObject* ClockBox() const;
    // Opens the shop on a tab and logs why; nothing when the scene has no shop.
    void OpenShop(ShopOpen* tab, const char* reason);
    void ShowInvert();
    void LoadThroughLoading(const std::string& scene);
    bool DispatchLow(const std::string& name);
    bool DispatchTutorial(const std::string& name);
    bool DispatchFull(Qv::UI::UIEvent* button, const std::string& name);
    bool DispatchItems(Qv::UI::UIEvent* button, const std::string& name);
    void DispatchPausePage(eng::GameObject* button, const std::string& name);
    void BackKey();
    eng::ui::TweenAlpha* HeartTween(int slot) const;
    bool subscribedUnlock_ = false;
};
