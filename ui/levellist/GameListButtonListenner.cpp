/*
 * Runs the level list: it routes button clicks by object name, keeps the scene arrows in step with
 * the chosen scene and handles the back key. Awake finds the shop tabs, closes the overlays and
 * subscribes to scene changes; OnDestroy undoes the subscription. Clicks start a level, open the
 * unlock dialog or work the shop, and a purchase that fails leads to the diamond tab.
 */
#include "ui/levellist/GameListButtonListenner.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "framework/scenes/SceneManager.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/SysInfoManager.h"
#include "profile/info/Level.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiTree.h"
#include "ui/levellist/VexaBuySceneDialog.h"
#include "ui/levellist/VexaLvItem.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/ShopRows.h"

ENG_REGISTER(GameListButtonListenner) {
    ENG_FIELD(buy_scene_dialog);
    ENG_FIELD(star);
    ENG_FIELD(left);
    ENG_FIELD(right);
}

namespace {
bool Has(const std::string& name, const char* part) { return UiTree::Contains(name, part); }

// The tile component sits on the button's parent, so a click finds its level there. The result is
// null for a button without a parent or a parent without a T.
template <typename T>
T* OnParent(eng::GameObject* button) {
    eng::Transform* p = button->transform()->parent();
    return p ? p->gameObject()->GetComponent<T>() : nullptr;
}

bool Active(eng::GameObject* g) { return g && g->activeInHierarchy(); }
}  // namespace

void GameListButtonListenner::Awake() {
    UIButtonListenner::Awake();
    find();
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    closeShop();
    if (VexaBuySceneDialog* d = buy_scene_dialog.get()) UiTree::SetActiveRecursively(d->gameObject(), false);
    if (eng::ui::UILabel* s = star.get()) s->text = std::to_string(environment->Star());
    environment->onHandleAction.add(this, &GameListButtonListenner::SceneChange);
    subscribed_ = true;
    // The event reports only later changes, so the arrows are set once by hand for the current
    // scene.
    SceneChange(environment->Scene());
}

void GameListButtonListenner::OnDestroy() {
    UIButtonListenner::OnDestroy();
    // The environment pointer is set in Awake, so the flag also keeps this from using a null
    // pointer when Awake did not get that far.
    if (subscribed_) environment->onHandleAction.remove(this, &GameListButtonListenner::SceneChange);
}

// Shop tabs are told apart by a part of their object name; when several match, the last one found
// is kept.
void GameListButtonListenner::find() {
    for (ShopOpen* o : gameObject()->GetComponentsInChildren<ShopOpen>()) {
        const std::string& n = o->gameObject()->name();
        if (Has(n, "diamond")) diamond = o;
        if (Has(n, "cash")) cash = o;
        if (Has(n, "power")) power = o;
    }
}

// Scenes run from 1 to 4, so the left arrow goes at the first and the right arrow at the last.
void GameListButtonListenner::SceneChange(int scene) {
    if (eng::GameObject* l = left.get()) l->SetActive(scene != 1);
    if (eng::GameObject* r = right.get()) r->SetActive(scene != 4);
}

void GameListButtonListenner::showBuyLevel(VexaLvItem* l) {
    if (VexaBuySceneDialog* d = buy_scene_dialog.get()) d->show(l);
}

// Unlike closeShop, which Awake uses, this also brings the feature view back.
void GameListButtonListenner::CloseShop() {
    HostGuard::showFeatureview();
    closeShop();
}

// Returns true when the click was handled here. The tests run in order and several match only part
// of a name, so a new button whose name contains "back" would be taken as the back button.
bool GameListButtonListenner::ButtonClick(Qv::UI::UIEvent* ev) {
    eng::GameObject* button = ev->gameObject();
    const std::string& name = button->name();
    if (name == "gogogo") {
        VexaLvItem* t = OnParent<VexaLvItem>(button);
        if (t && t->l && t->l->have != 0) {
            const bool high = SysInfoManager::SysLevelHigh();
            // The low tier has no character screen: the level starts here, and
            // spends its energy here.
            if (!high && environment->Power() <= 0) {
                ShopRows::OpenShop(*this, power.get(), "Powerless");
                return true;
            }
            // The level is chosen only after the energy check, so a refused start leaves the
            // earlier choice in place. On the high tier no energy is taken here.
            environment->setLv(t->lv);
            if (!high) environment->setPower(environment->Power() - 1);
            scenemanager->SetSceneParams("Loading", eng::Json{{"Scene", high ? "Character" : "Playing_low"}});
            eng::SceneManager::LoadScene("Loading");
        }
        // A tile that is not owned, or has no record, swallows the click without doing anything.
        return true;
    }
    if (name == "locked") {
        showBuyLevel(OnParent<VexaLvItem>(button));
        return true;
    }
    if (Has(name, "back")) {
        eng::SceneManager::LoadScene("Main");
        return true;
    }
    if (ShopRows::Click(*this, button)) return true;
    if (Active(shop ? shop->gameObject() : nullptr) && Has(name, "shop_quit")) {
        CloseShop();
        return true;
    }
    if (Has(name, "buy_scene_no")) {
        if (VexaBuySceneDialog* d = buy_scene_dialog.get()) UiTree::SetActiveRecursively(d->gameObject(), false);
        return true;
    }
    if (Has(name, "buy_scene_yes")) {
        VexaBuySceneDialog* d = buy_scene_dialog.get();
        // The dialog closes only after a successful purchase. On failure it stays open under the
        // shop, so the player can return to it.
        if (d && d->buy()) {
            UiTree::SetActiveRecursively(d->gameObject(), false);
        } else {
            ShopRows::NotEnough(true, this);
            ShopRows::OpenShop(*this, diamond.get(), "UnlockLevel");
        }
        return true;
    }
    return false;
}

void GameListButtonListenner::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    VexaBuySceneDialog* d = buy_scene_dialog.get();
    // The back key closes the shop first, then the unlock dialog, and leaves for "Main" only when
    // neither is open.
    if (Active(shop ? shop->gameObject() : nullptr)) CloseShop();
    else if (d && Active(d->gameObject())) UiTree::SetActiveRecursively(d->gameObject(), false);
    else eng::SceneManager::LoadScene("Main");
}
