#pragma once
// The page listener of the scene "Main": it owns the menu's overlays (achievements,
// settings, daily reward, limited offer, shop, credits, help, the endless notice,
// the purchase-finished dialog and the quit confirmation), shows one advert on the
// first main page of a run, works out the daily reward, dispatches every menu
// button by the clicked object's name and closes the topmost overlay on the back key.
//
// Split by topic: VexaMainPage.cpp (creation, dispatch, back key),
// _daily.cpp (the daily reward), _achievements.cpp (the badge and the list walk).
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"
#include "ui/route/UIButtonListenner.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Qv::Scenes {
class SceneManager;
}
class FileUtils;
class VexaPurchase;

class VexaMainPage : public UIButtonListenner {
    ENG_OBJECT(VexaMainPage, UIButtonListenner)

    eng::Ref<eng::GameObject> AchievementPage;
    eng::Ref<eng::GameObject> SettingsPage;
    eng::Ref<eng::GameObject> DateAwardPage;
    eng::Ref<VexaPurchase> PurchasePage;  // null once the offer has removed itself
    Qv::Scenes::SceneManager* sceneManager = nullptr;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    FileUtils* data = nullptr;
    bool first_got = false;  // today's daily reward may still be claimed
    int daily_days = 0;      // consecutive days of the daily reward
    int p = 0;               // achievement rewards waiting to be collected
    eng::Ref<eng::GameObject> award_remind;
    eng::Ref<eng::GameObject> Credit;
    eng::Ref<eng::GameObject> Hlep;  // help overlay (spelled so)
    eng::Ref<eng::ui::UILabel> award_remind_text;
    eng::Ref<eng::ui::UILabel> daily_text;
    std::string first_key;  // today's claim key
    eng::Ref<eng::GameObject> endless_tips;
    eng::Ref<eng::GameObject> purchase_finish;
    eng::Ref<eng::ui::UILabel> time;  // the offer's countdown on the menu
    eng::Ref<eng::GameObject> hongdian;
    eng::Ref<eng::GameObject> Exitpanel;

    static constexpr const char* kOfflineText = "Please connect to the network to receive a daily reward.";

    // The creation step: the base's and the page's links here; the overlays are
    // prepared at Start, once every object of the scene has had its creation step
    // (the achievement rows count their rewards and the shop's gain popup listens
    // while their overlays are still open).
    void Awake() override;
    void Start() override;
    void Update() override;
    bool ButtonClick(Qv::UI::UIEvent* button) override;

    void showExitpanel();
    void hideExitpanel();
    void find();

    // Daily reward.
    void DailyBonusOpen();
    void DateAwardnotify(eng::Transform* t);
    void GetDaily();
    // Achievements.
    void notify(eng::Transform* t);
    void Award_Remind_add();
    void Award_Remind_sub();

private:
    void WorkOutDailyReward();
    void BackKey();
    void ChangeScene(const std::string& target);
    // The offer while it stands; null once it has removed itself.
    VexaPurchase* Offer() const;
    eng::GameObject* OfferOverlay() const;
};
