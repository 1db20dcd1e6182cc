#pragma once
// Walks over the pages' object trees, as the pages use them: whole subtrees shown
// or hidden, objects found by exact name or name fragment.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

class UiTree {
public:
    // The object and every object under it, inactive ones included, get `on`.
    // The tree is listed first, so callbacks run by the change cannot upset the walk.
    static void SetActiveRecursively(eng::GameObject* go, bool on);
    static void SetActiveRecursively(eng::Transform* t, bool on);
    // The object and its descendants, parents before children, inactive ones included.
    static std::vector<eng::GameObject*> Preorder(eng::GameObject* go);
    // The same with children before their parent.
    static std::vector<eng::GameObject*> Postorder(eng::GameObject* go);
    // The first object in preorder (inactive ones included) whose name is `name`.
    static eng::GameObject* FindByName(eng::GameObject* root, const std::string& name);
    // Sets the label of the first object named `name` under root; false when none.
    static bool SetLabelText(eng::GameObject* root, const std::string& name, const std::string& text);
    // The object that an active scene search finds by name, else any object of that
    // name in the loaded scenes (inactive ones included), else null.
    static eng::GameObject* FindInScene(const std::string& name);
    static bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
};
