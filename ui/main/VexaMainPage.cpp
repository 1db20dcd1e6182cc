// The main menu's creation step, its buttons by the clicked object's name ("is"
// compares the whole name, "has" looks for the text in it; the first row that
// matches acts) and its back key.
#include "ui/main/VexaMainPage.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/host/Host.h"
#include "framework/scenes/SceneManager.h"
#include "level/runner/ControlHints.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/AndroidManager.h"
#include "profile/host/SysInfoManager.h"
#include "profile/host/testAndroid.h"
#include "profile/info/Level.h"
#include "profile/info/Scene.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiTree.h"
#include "ui/main/VexaAchievementItem.h"
#include "ui/main/VexaDateRewardItem.h"
#include "ui/main/VexaPurchase.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/VexaCoinItem.h"
#include "ui/widgets/VexaDiamondItem.h"
#include "ui/widgets/VexaRadioToggle.h"

// The pointers sceneManager, environment and data are not in this list; Awake() fills them each
// time.
ENG_REGISTER(VexaMainPage) {
    ENG_FIELD(AchievementPage);
    ENG_FIELD(SettingsPage);
    ENG_FIELD(DateAwardPage);
    ENG_FIELD(PurchasePage);
    ENG_FIELD(first_got);
    ENG_FIELD(daily_days);
    ENG_FIELD(p);
    ENG_FIELD(award_remind);
    ENG_FIELD(Credit);
    ENG_FIELD(Hlep);
    ENG_FIELD(award_remind_text);
    ENG_FIELD(daily_text);
    ENG_FIELD(first_key);
    ENG_FIELD(endless_tips);
    ENG_FIELD(purchase_finish);
    ENG_FIELD(time);
    ENG_FIELD(hongdian);
    ENG_FIELD(Exitpanel);
}

namespace {

bool Has(const std::string& name, const char* part) { return UiTree::Contains(name, part); }

void Hide(eng::GameObject* g) { UiTree::SetActiveRecursively(g, false); }
void Show(eng::GameObject* g) { UiTree::SetActiveRecursively(g, true); }
bool Active(const eng::GameObject* g) { return g && g->activeInHierarchy(); }

// Climbs exactly the given number of parents and looks for the component on that one object, not
// on those passed on the way. With levels 1 it asks the button's parent, with 2 the parent's
// parent. Null when the hierarchy ends sooner or the object has no such component, so callers test
// the result.
template <typename T>
T* OnAncestor(eng::GameObject* button, int levels) {
    eng::Transform* t = button->transform();
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// Start() and ButtonClick() use these pointers without a check, so they must be set in this step.
void VexaMainPage::Awake() {
    UIButtonListenner::Awake();
    data = &FileUtils::getInstance();
    sceneManager = Qv::Scenes::SceneManager::GetInstance();
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
}

// DateAwardPage is not hidden with the other overlays: WorkOutDailyReward() at the end decides
// whether it opens or closes, and needs the pointers from Awake().
void VexaMainPage::Start() {
    hideExitpanel();
    Hide(AchievementPage.get());
    Hide(SettingsPage.get());
    find();
    closeShop();
    Hide(Credit.get());
    Hide(Hlep.get());
    Hide(endless_tips.get());
    Hide(purchase_finish.get());

    // The flag lives in the shared environment, not in the page, so a later return to the menu
    // finds it cleared and shows no second advert from here.
    if (environment->first_ads) {
        environment->first_ads = false;
        HostGuard::showAds();
    }
    WorkOutDailyReward();
}

void VexaMainPage::showExitpanel() {
    Show(Exitpanel.get());
    testAndroid::showExitview();
}

void VexaMainPage::hideExitpanel() {
    Hide(Exitpanel.get());
    testAndroid::hideExitview();
}

// Picks the three shop tabs by a word in their object's name. The tests are independent, so a name
// with two of the words fills two tabs, and of several matches the last one stays. Without a shop
// the tabs keep their values, which is why users of diamond, cash and power test for null.
void VexaMainPage::find() {
    eng::Transform* s = shop.get();
    if (!s) return;
    for (ShopOpen* o : s->gameObject()->GetComponentsInChildren<ShopOpen>()) {
        const std::string& n = o->gameObject()->name();
        if (Has(n, "diamond")) diamond = o;
        if (Has(n, "cash")) cash = o;
        if (Has(n, "power")) power = o;
    }
}

// Destruction is asked for in VexaPurchase::end() but may still be pending when the page next
// looks, so a reference that still resolves is not enough; the offer also has to be free of a
// pending destroy.
VexaPurchase* VexaMainPage::Offer() const {
    VexaPurchase* offer = PurchasePage.get();
    return offer && !offer->destroyPending() ? offer : nullptr;
}

eng::GameObject* VexaMainPage::OfferOverlay() const {
    VexaPurchase* offer = Offer();
    return offer ? offer->gameObject() : nullptr;
}

// The target is stored under the name of the scene "Loading" before that scene is loaded, so that
// it is there when the loading scene looks for it.
void VexaMainPage::ChangeScene(const std::string& target) {
    sceneManager->SetSceneParams("Loading", eng::Json{{"Scene", target}});
    eng::SceneManager::LoadScene("Loading");
}

// Returns true once a row matches, even when its action finds nothing to act on, such as a tile
// that is missing; false means no event, no object or an unknown name. A radio toggle is
// recognised by its component before any name is tested. A new row with "Has" must not stand above
// a row whose name contains its text, or it takes that row's clicks.
bool VexaMainPage::ButtonClick(Qv::UI::UIEvent* button) {
    if (!button || !button->gameObject()) return false;
    eng::GameObject* go = button->gameObject();
    const std::string name = go->name();
    auto& env = *environment;

    if (VexaRadioToggle* r = go->GetComponent<VexaRadioToggle>()) {
        r->Click();
    } else if (Has(name, "zuobi")) {
        // The developer's unlock-everything button; no shipped widget carries the name.
        env.setDiamond(env.Diamond() + 9999);
        for (int s = 1; s <= 4; ++s) {
            if (auto* sc = env.getScene(s)) {
                sc->have = 1;
                sc->save();
            }
            for (int l = 1; l <= 10; ++l)
                if (auto* lv = env.getLevel(l, s)) {
                    lv->have = 1;
                    lv->save();
                }
        }
    } else if (name == "get_daily_reward") {
        // The tile sits two levels above its claim button, while the achievement and shop rows sit
        // one level above theirs. Moving a button in the scene means changing this number.
        if (auto* tile = OnAncestor<VexaDateRewardItem>(go, 2)) tile->Get();
    } else if (name == "level") {
        env.endless = false;
        // The tutorial needs both conditions; a new player on a host that fails the second one
        // goes straight to the game list.
        const bool tutorial = env.Freshman() && AndroidManager::GetInstance().largeThan23();
        ChangeScene(tutorial ? "Noviceguidance" : "GameList");
    } else if (name == "Settings_Quit") {
        Hide(SettingsPage.get());
        HostGuard::hideFeatureview();
    } else if (name == "Credit_button") {
        Show(Credit.get());
    } else if (name == "credit_quit") {
        Hide(Credit.get());
    } else if (name == "Help_button") {
        // The text is built at each opening, so it follows the current input kind and the inverted
        // setting.
        UiTree::SetLabelText(Hlep.get(), "Text", ControlHints::Help(ControlHints::Touch(), env.Invert() == -1));
        Show(Hlep.get());
        // The feature view is put away while the help is open; "help_close" and the back key both
        // bring it back.
        HostGuard::hideFeatureview();
    } else if (name == "help_close") {
        Hide(Hlep.get());
        HostGuard::showFeatureview();
    } else if (name == "Settings_Button") {
        Show(SettingsPage.get());
        HostGuard::showFeatureview();
    } else if (name == "Purchase_Button") {
        Show(OfferOverlay());
    } else if (name == "Gift_Button") {
        DailyBonusOpen();
    } else if (name == "DateAwardPage_Quit") {
        Hide(DateAwardPage.get());
    } else if (name == "endless") {
        // Both conditions must hold; otherwise the player stays on the menu and gets the notice.
        if (SysInfoManager::SysLevelHigh() && Corvel::Constant::MyAchievement::GetInstance().Scene_complete(1)) {
            env.endless = true;
            ChangeScene("Character");
        } else {
            Show(endless_tips.get());
        }
    } else if (name == "Achievement") {
        // The count and the badge are reset before the walk refreshes the rows, so anything added
        // through Award_Remind_add() meanwhile is not put on top of the old count.
        p = 0;
        Hide(award_remind.get());
        if (eng::GameObject* a = AchievementPage.get()) notify(a->transform());
    } else if (name == "close_Achiecement") {
        Hide(AchievementPage.get());
    } else if (name == "receive") {
        if (auto* row = OnAncestor<VexaAchievementItem>(go, 1)) row->Reward();
    } else if (name == "purchase_finish_ok") {
        Hide(purchase_finish.get());
    } else if (name == "purchase_quit") {
        Hide(OfferOverlay());
    } else if (name == "purchase_buy") {
        VexaPurchase* offer = Offer();
        // buy() returns false only when the diamonds are too few; the player is then led to the
        // shop's diamond tab. After a sale the offer has closed itself and nothing more is needed
        // here.
        if (offer && !offer->buy()) {
            if (ShopOpen* d = diamond.get()) d->open();
            toggleNotify(shop.get());
            ZendalLogger::Instance().Shop_Open("Purchase");
        }
    } else if (Has(name, "shop_open")) {
        // The resource bar's buttons open the shop on their tab, as the HUD's do.
        ShopOpen* tab = Has(name, "diamond") ? diamond.get() : Has(name, "power") ? power.get() : cash.get();
        // A name with neither "diamond" nor "power" falls to the cash tab. The shop itself opens
        // even when the tab was not found.
        if (tab) tab->open();
        toggleNotify(shop.get());
        ZendalLogger::Instance().Shop_Open("ClickShop");
    } else if (Has(name, "shop_quit")) {
        closeShop();
    } else if (Has(name, "shop_buy_diamond")) {
        if (auto* row = OnAncestor<VexaDiamondItem>(go, 1)) row->buy();
    } else if (Has(name, "shop_buy_coin")) {
        auto* row = OnAncestor<VexaCoinItem>(go, 1);
        // A refused purchase turns to the diamond tab.
        if (row && !row->buy())
            if (ShopOpen* d = diamond.get()) d->choose();
    } else if (Has(name, "MoreGame")) {
        HostGuard::Run("MoreGame", [] { testAndroid::MoreGame(); });
        // The note is written and the dot destroyed only while the dot exists; once it is gone,
        // later clicks just call the host.
        if (eng::GameObject* dot = hongdian.get()) {
            data->WriteFile("MoreGame", 1);
            eng::Destroy(dot);
        }
    } else if (name == "Tips_Ok") {
        Hide(endless_tips.get());
    } else if (Has(name, "shop_buy_power")) {
        // This row does not catch "shop_buy_max_power", since "max_" breaks the text up.
        if (!env.buyPower())
            if (ShopOpen* d = diamond.get()) d->choose();
    } else if (Has(name, "shop_buy_max_power")) {
        HostGuard::Ask("purchase", [] { return testAndroid::purchase(0); }, false);
    } else if (Has(name, "Exit_YES_button")) {
        HostGuard::Run("quit", [] { eng::Host::callVoid("quit"); });
        eng::Engine::Current().RequestQuit();
    } else if (Has(name, "Exit_NO_button")) {
        hideExitpanel();
    } else {
        return false;
    }
    return true;
}

// The menu's own countdown label is fed here because the offer's Update() writes only the label
// inside the offer.
void VexaMainPage::Update() {
    if (VexaPurchase* offer = Offer())
        if (eng::ui::UILabel* l = time.get()) l->text = offer->Countdown();
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BackKey();
}

// One press closes at most one overlay, the first open one in this order. With the offer and the
// shop both open, the first press closes the offer and the second the shop. The quit confirmation
// is tested first, so a press while it is up takes it away.
void VexaMainPage::BackKey() {
    eng::GameObject* offer = OfferOverlay();
    eng::Transform* s = shop.get();
    if (Active(Exitpanel.get())) {
        hideExitpanel();
    } else if (HostGuard::isAdsShowing()) {
        HostGuard::hideAds();
    } else if (Active(offer)) {
        Hide(offer);
    } else if (Active(purchase_finish.get())) {
        Hide(purchase_finish.get());
    } else if (Active(AchievementPage.get())) {
        Hide(AchievementPage.get());
    } else if (s && Active(s->gameObject())) {
        closeShop();
    } else if (Active(DateAwardPage.get())) {
        Hide(DateAwardPage.get());
    } else if (Active(Credit.get())) {
        Hide(Credit.get());
    } else if (Active(Hlep.get())) {
        Hide(Hlep.get());
        // Has to do the same as "help_close", as the settings branch below does the same as
        // "Settings_Quit"; otherwise the feature view would depend on how the overlay was closed.
        HostGuard::showFeatureview();
    } else if (Active(SettingsPage.get())) {
        Hide(SettingsPage.get());
        HostGuard::hideFeatureview();
    } else if (Active(endless_tips.get())) {
        Hide(endless_tips.get());
    } else {
        showExitpanel();
    }
}
