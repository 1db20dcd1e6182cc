/*
 * Keeps one notice object per name lookup and reuses it for each message. Show finds it or builds
 * it under a UI root, sets the text, switches the box on and restarts the countdown; Update counts
 * down and Hide switches the box off. The notice object itself stays active while hidden, since it
 * is just the box that is toggled.
 */
#include "ui/widgets/ShopNotice.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

ENG_REGISTER(ShopNotice) {
    ENG_FIELD(showTime);
    ENG_FIELD(text);
    ENG_FIELD(box);
}

namespace {

constexpr int kDepth = 60;  // over every dialog of the menus and the HUD

// Climbs from the given component, itself included, to the nearest root, so the notice lands in
// the same UI as the caller. With no component, or no root above it, the first root active in the
// hierarchy is taken; null means there is nowhere to show a line.
eng::ui::UIRoot* RootOf(eng::Component* near) {
    for (eng::Transform* t = near ? near->transform() : nullptr; t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<eng::ui::UIRoot>()) return r;
    for (eng::ui::UIRoot* r : eng::ui::UIRoot::All())
        if (r->gameObject()->activeInHierarchy()) return r;
    return nullptr;
}

// The atlas of the root's dialogs, for the notice's backing.
std::shared_ptr<eng::ui::UIAtlas> PanelAtlas(eng::GameObject* root) {
    // The search passes true to take in inactive objects, so a dialog that is closed at the moment
    // can still lend its atlas.
    for (eng::ui::UISprite* s : root->GetComponentsInChildren<eng::ui::UISprite>(true))
        if (s->atlas && s->atlas->GetSprite("panel")) return s->atlas;
    return nullptr;
}

// Builds panel, box and text as a chain of parents, each on the root's layer so that the same
// camera draws them. The caller owns no part of it: the objects hang under the root.
ShopNotice* Make(eng::ui::UIRoot* root) {
    auto* g = new eng::GameObject(ShopNotice::kObjectName);
    g->setLayer(root->gameObject()->layer());
    g->transform()->SetParent(root->transform(), false);
    // Along the top edge, over titles rather than over the rows of a dialog.
    g->transform()->setLocalPosition({0, 318, 0});
    g->AddComponent<eng::ui::UIPanel>()->depth = kDepth;
    auto* n = g->AddComponent<ShopNotice>();

    auto* box = new eng::GameObject("Box");
    box->setLayer(g->layer());
    box->transform()->SetParent(g->transform(), false);
    auto* back = box->AddComponent<eng::ui::UISprite>();
    back->atlas = PanelAtlas(root->gameObject());
    back->setSpriteName("panel");
    back->spriteType = eng::ui::UISprite::Type::Sliced;
    back->width = 560;
    back->height = 64;
    back->color = {1, 1, 1, 1};

    auto* line = new eng::GameObject("Text");
    line->setLayer(g->layer());
    line->transform()->SetParent(box->transform(), false);
    auto* l = line->AddComponent<eng::ui::UILabel>();
    l->width = 520;
    l->height = 50;
    l->fontSize = 32;
    l->depth = 1;
    l->color = {1, 0.86f, 0.35f, 1};
    n->text = l;
    n->box = box;
    return n;
}

ShopNotice* Find() {
    eng::GameObject* g = eng::GameObject::Find(ShopNotice::kObjectName);
    return g ? g->GetComponent<ShopNotice>() : nullptr;
}

}  // namespace

void ShopNotice::Show(const std::string& message, eng::Component* near) {
    ShopNotice* n = Find();
    if (!n) {
        eng::ui::UIRoot* root = RootOf(near);
        if (!root) return;
        n = Make(root);
    }
    // The text is set before the box is shown, and left is refilled even if a line is still up, so
    // a replacement gets its full time.
    if (eng::ui::UILabel* l = n->text.get()) l->text = message;
    if (eng::GameObject* b = n->box.get()) b->SetActive(true);
    n->left = n->showTime;
}

std::string ShopNotice::Current() {
    ShopNotice* n = Find();
    // A finished line keeps its text in the label, so left decides whether there is a current one.
    if (!n || n->left <= 0 || !n->text) return "";
    return n->text->text;
}

void ShopNotice::Update() {
    if (left <= 0) return;
    // With 1.8 seconds and frames of 0.5, left goes 1.3, 0.8, 0.3, -0.2 and the fourth frame hides
    // the box; Hide sets left back to 0.
    left -= eng::Time::unscaledDeltaTime();
    if (left <= 0) Hide();
}

void ShopNotice::Hide() {
    left = 0;
    if (eng::GameObject* b = box.get()) b->SetActive(false);
}
