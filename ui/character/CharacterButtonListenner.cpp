/*
 * Routes the clicks, drags and Escape presses of the character screen to the profile, the shop and
 * the scene loader. ButtonClick matches a button by name or component and hands over to
 * chooseCharacter, chooseCloth, next, back or the quick-buy dialog, which comes back through the
 * two card overrides to dress the runner. The profile's environment holds the saved choice, and
 * character and current_character mirror it for this page. Awake has to run first, because it sets
 * the environment pointer the handlers use. Choosing does not test ownership; next does that
 * before play starts.
 */
#include "ui/character/CharacterButtonListenner.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UIEventListener.h"
#include "framework/scenes/SceneManager.h"
#include "level/audio/AudioManager.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/SysInfoManager.h"
#include "profile/info/Character.h"
#include "profile/info/Clothes.h"
#include "ui/character/CharacterItem.h"
#include "ui/character/ClothItem.h"
#include "ui/common/UiTree.h"
#include "ui/widgets/FastBuy.h"
#include "ui/widgets/ItemInformation.h"
#include "ui/widgets/ShopNotice.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/ShopRows.h"
#include "ui/widgets/VexaItem.h"
#include "ui/widgets/VexaItemPage.h"
#include "ui/widgets/VexaToggle.h"
#include "ui/widgets/VexaToggleGroup.h"

ENG_REGISTER(CharacterButtonListenner) {
    ENG_FIELD(characters_list);
    ENG_FIELD(fastbuy);
    ENG_FIELD(current_character);
    ENG_FIELD(character);
    ENG_FIELD(drag_view);
    ENG_FIELD(item_page);
    ENG_FIELD(item_information);
}

namespace {
bool Has(const std::string& name, const char* part) { return UiTree::Contains(name, part); }

template <typename T>
T* OnParent(eng::GameObject* button) {
    // A buy button sits directly under its card, so one step up is enough. A button without a
    // parent, or a parent without a T, gives null.
    eng::Transform* p = button->transform()->parent();
    return p ? p->gameObject()->GetComponent<T>() : nullptr;
}

bool Active(eng::GameObject* g) { return g && g->activeInHierarchy(); }

void Load(const char* scene) {
    // The target goes into the parameters of "Loading" before that scene is loaded, so it is
    // already in place when the loading scene starts.
    Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", eng::Json{{"Scene", scene}});
    eng::SceneManager::LoadScene("Loading");
}
}  // namespace

const char* CharacterButtonListenner::PlayScene() {
    // Endless mode is tested first, so the device tier has no say in it.
    if (Corvel::Constant::MyEnvironment::GetInstance().endless) return "Endless";
    return SysInfoManager::SysLevelHigh() ? "Playing" : "Playing_low";
}

void CharacterButtonListenner::Awake() {
    UIButtonListenner::Awake();
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    const std::string backdrop = "Scenes/" + std::to_string(environment->Scene()) + "/Background";
    if (auto t = eng::Resources::Load<eng::Template>(backdrop)) eng::Instantiate(*t);
    else eng::Log::error("ui", "CharacterButtonListenner: no backdrop \"" + backdrop + "\"");
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    closeShop();
    for (ShopOpen* o : gameObject()->GetComponentsInChildren<ShopOpen>()) {
        const std::string& n = o->gameObject()->name();
        // Tabs are told apart by a word in their name; if two tabs carry the same word, the later
        // one is kept.
        if (Has(n, "cash")) cash = o;
        if (Has(n, "diamond")) diamond = o;
        if (Has(n, "power")) power = o;
    }
    character = environment->Character();
    if (eng::GameObject* d = drag_view.get()) {
        // The callback captures a Ref instead of the raw pointer and resolves it on each drag, so
        // a drag that arrives after the page is gone does nothing.
        eng::Ref<CharacterButtonListenner> self(this);
        eng::ui::UIEventListener::Get(d)->onDrag.Add([self](eng::GameObject* go, eng::Vector2 delta) {
            if (CharacterButtonListenner* p = self.get()) p->ondrag(go, delta);
        });
    }
    // A page already set in the dialog is kept; this one fills in only when there is none.
    if (FastBuy* f = fastbuy.get()) {
        // The shared dialog is a template: it learns its page here.
        if (!f->ui) f->ui = this;
        f->close();
    }
}

void CharacterButtonListenner::ondrag(eng::GameObject*, eng::Vector2 delta) {
    eng::Transform* t = characters_list.get();
    if (!t) return;
    // Scaled by the frame time: a delta of 10 in a frame of 0.02 s gives 10 * -80 * 0.02 = -16
    // degrees. The turn is added to the present rotation, so successive drags accumulate.
    const float degrees = delta.x * -80 * eng::Time::deltaTime();
    t->setLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), eng::Vector3{0, 1, 0}));
}

void CharacterButtonListenner::chooseCharacter(CharacterItem* c) {
    if (!c || c->num == character) return;
    // The old card is released before current_character moves on, otherwise its model and frame
    // would stay lit beside the new ones. current_character is first set by the chosen card itself
    // in CharacterItem::Awake.
    if (CharacterItem* cur = current_character.get()) cur->Unchoose();
    current_character = c;
    character = c->num;
    environment->setCharacter(c->num);
    c->Choose();
}

void CharacterButtonListenner::chooseCloth(ClothItem* c) {
    if (!c || c->num == environment->Cloth()) return;
    CharacterItem* cur = current_character.get();
    if (!cur) return;
    const std::string path = "Character/Cloth/" + std::to_string(cur->num) + "/" + std::to_string(c->num);
    // The material is loaded before anything changes, so a missing one leaves both the model and
    // the saved cloth as they were. Character 2 with cloth 3 looks for "Character/Cloth/2/3".
    auto m = eng::Resources::Load<eng::Material>(path);
    if (!m) {
        eng::Log::error("ui", "chooseCloth: no material \"" + path + "\"");
        return;
    }
    if (eng::GameObject* model = cur->character.get())
        if (auto* r = model->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)) r->setMaterial(m);
    environment->setCloth(c->num);
}

void CharacterButtonListenner::chooseCharacterCard(eng::Component* card) {
    // A card of another type casts to null, which chooseCharacter ignores.
    chooseCharacter(dynamic_cast<CharacterItem*>(card));
}

void CharacterButtonListenner::chooseClothCard(eng::Component* card) { chooseCloth(dynamic_cast<ClothItem*>(card)); }

void CharacterButtonListenner::back() { Load(environment->endless ? "Main" : "GameList"); }

void CharacterButtonListenner::OpenShop(ShopOpen* tab, const char* reason) {
    ShopRows::OpenShop(*this, tab, reason);
}

void CharacterButtonListenner::next() {
    // Energy is tested before ownership, so with none left the shop opens even if the character is
    // unowned too. With 1 left the test passes, the spend below leaves 0, and the following call
    // ends here.
    if (environment->Power() <= 0) {
        OpenShop(power.get(), "Powerless");
        return;
    }
    FastBuy* f = fastbuy.get();
    Corvel::Info::Character* ch = environment->getCharactor(environment->Character());
    if (ch && ch->have == 0) {
        if (f) f->show(ch);
        return;
    }
    Corvel::Info::Clothes* cl = environment->getCloth(environment->Character(), environment->Cloth());
    if (cl && cl->have == 0) {
        if (f) f->show(cl);
        return;
    }
    // Spent only after the three checks have passed, so a call that ends in a shop or dialog costs
    // no energy.
    environment->setPower(environment->Power() - 1);
    Load(PlayScene());
}

// Returns true once a branch has claimed the click, even if that branch had nothing to act on, and
// false when none matches. Most name tests look for a part of the name and the first match wins,
// so a new button name must not contain a word tested earlier, such as "back" or "next".
bool CharacterButtonListenner::ButtonClick(Qv::UI::UIEvent* ev) {
    eng::GameObject* button = ev->gameObject();
    const std::string& name = button->name();
    FastBuy* f = fastbuy.get();
    if (Has(name, "fast_buy_")) {
        if (!f) return true;
        if (Has(name, "yes")) {
            // Remembered before buy(), since both outcomes below need to know whether a cloth or a
            // character was on sale.
            const bool cloth = f->saleType != 0;
            if (f->buy()) {
                ShopNotice::Show(cloth ? "Outfit bought" : "Runner bought", this);
                f->dress();
                f->close();
            } else {
                // The shop takes the screen; the dialog is not waiting behind it.
                const bool diamonds = Active(f->diamond.get());
                // The currency is read from the dialog's visible diamond icon, so that has to
                // happen before the dialog is hidden.
                f->hide();
                ShopRows::NotEnough(diamonds, this);
                OpenShop((diamonds ? diamond : cash).get(), cloth ? "BuyCloth" : "BuyCharacter");
            }
        } else {
            f->close();
        }
        return true;
    }
    if (Has(name, "back")) {
        back();
        return true;
    }
    if (Has(name, "next")) {
        next();
        return true;
    }
    if (Has(name, "shop_quit")) {
        closeShop();
        return true;
    }
    if (ShopRows::Click(*this, button)) return true;
    if (auto* c = button->GetComponent<CharacterItem>()) {
        chooseCharacter(c);
        return true;
    }
    if (auto* page = button->GetComponent<VexaItemPage>()) {
        if (VexaToggle* t = page->t.get())
            if (VexaToggleGroup* g = t->group.get()) g->Choose(t);
        return true;
    }
    // The spelling has to match the button's name in the scene. Unlike next, this passes the card
    // along with the record, which lets the dialog dress the runner after the sale; a card that
    // has no record yet is skipped.
    if (Has(name, "buy_chararcter")) {
        if (f)
            if (auto* c = OnParent<CharacterItem>(button); c && c->a) f->show(c, c->a, c->num);
        return true;
    }
    if (auto* c = button->GetComponent<ClothItem>()) {
        chooseCloth(c);
        return true;
    }
    if (Has(name, "buy_cloth")) {
        if (f)
            if (auto* c = OnParent<ClothItem>(button); c && c->cloth) f->show(c, c->cloth, c->num);
        return true;
    }
    if (auto* item = button->GetComponent<VexaItem>()) {
        item->choose();
        if (VexaItemPage* p = item_page.get()) p->refresh();
        return true;
    }
    if (name == "buy_item") {
        VexaItem* item = OnParent<VexaItem>(button);
        if (!item) return true;
        // Tested before buy(), so a full stock is refused without a purchase being tried.
        if (environment->boostersFull(item->num)) {
            ShopNotice::Show("Boosters full", this);
            return true;
        }
        // A failed purchase is treated as a lack of coins: the notice is asked for without
        // diamonds and the cash tab opens.
        if (!item->buy()) {
            ShopRows::NotEnough(false, this);
            OpenShop(cash.get(), "BuyItem");
            return true;
        }
        ShopNotice::Show("Booster bought", this);
        AudioManager::Instance()->Buybooster();
        item->choose();
        if (VexaItemPage* p = item_page.get()) p->refresh();
        return true;
    }
    if (Has(name, "item_information")) {
        if (ItemInformation* info = item_information.get())
            if (VexaItem* item = OnParent<VexaItem>(button)) info->show(environment->getItem(item->num));
        return true;
    }
    if (Has(name, "item_tips_ok")) {
        if (ItemInformation* info = item_information.get()) UiTree::SetActiveRecursively(info->gameObject(), false);
        return true;
    }
    return false;
}

// One press closes one layer: the shop first, then the quick-buy dialog, then the item
// information. The page is left only when none of them is showing, so a new overlay needs its own
// step ahead of back().
void CharacterButtonListenner::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    FastBuy* f = fastbuy.get();
    ItemInformation* info = item_information.get();
    if (Active(shop ? shop->gameObject() : nullptr)) closeShop();
    else if (f && Active(f->gameObject())) f->close();
    else if (!info || !Active(info->gameObject())) back();
    else UiTree::SetActiveRecursively(info->gameObject(), false);
}
