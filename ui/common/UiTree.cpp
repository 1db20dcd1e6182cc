/*
 * Collects or searches object trees for the pages. The walks from a root include inactive objects,
 * which is what lets a hidden subtree be found and shown again. SetActiveRecursively builds on
 * Preorder, and SetLabelText on FindByName.
 */
#include "ui/common/UiTree.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/UILabel.h"

void UiTree::SetActiveRecursively(eng::GameObject* go, bool on) {
    if (!eng::IsAlive(go)) return;
    std::vector<eng::Ref<eng::GameObject>> all;
    for (eng::GameObject* g : Preorder(go)) all.emplace_back(g);
    // Switching one object can run callbacks that destroy another on the list, so the list holds
    // Refs and skips those that have become empty.
    for (auto& r : all)
        if (eng::GameObject* g = r.get()) g->SetActive(on);
}

void UiTree::SetActiveRecursively(eng::Transform* t, bool on) {
    if (eng::IsAlive(t)) SetActiveRecursively(t->gameObject(), on);
}

std::vector<eng::GameObject*> UiTree::Preorder(eng::GameObject* go) {
    std::vector<eng::GameObject*> out;
    if (!go) return out;
    go->VisitHierarchy(true, [&](eng::GameObject& g) {
        out.push_back(&g);
        return true;
    });
    return out;
}

std::vector<eng::GameObject*> UiTree::Postorder(eng::GameObject* go) {
    std::vector<eng::GameObject*> out;
    if (!go) return out;
    std::function<void(eng::Transform*)> visit = [&](eng::Transform* t) {
        for (eng::Transform* c : t->children()) visit(c);
        out.push_back(t->gameObject());
    };
    visit(go->transform());
    return out;
}

eng::GameObject* UiTree::FindByName(eng::GameObject* root, const std::string& name) {
    eng::GameObject* found = nullptr;
    if (!root) return nullptr;
    root->VisitHierarchy(true, [&](eng::GameObject& g) {
        // The walk goes on only while nothing is found, so a later object of the same name does
        // not replace the first match.
        if (g.name() == name) found = &g;
        return found == nullptr;
    });
    return found;
}

bool UiTree::SetLabelText(eng::GameObject* root, const std::string& name, const std::string& text) {
    eng::GameObject* g = FindByName(root, name);
    // Only the first match is tried: if it has no label, the result is false even when a later
    // namesake has one.
    eng::ui::UILabel* l = g ? g->GetComponent<eng::ui::UILabel>() : nullptr;
    if (!l) return false;
    l->text = text;
    return true;
}

eng::GameObject* UiTree::FindInScene(const std::string& name) {
    if (eng::GameObject* g = eng::GameObject::Find(name)) return g;
    if (!eng::Engine::HasCurrent()) return nullptr;
    // This second pass reaches inactive objects, and leaves out those already waiting to be
    // destroyed.
    for (eng::Scene* s : eng::Engine::Current().loadedScenes())
        for (auto& g : s->objects())
            if (!g->destroyPending() && g->name() == name) return g.get();
    return nullptr;
}
