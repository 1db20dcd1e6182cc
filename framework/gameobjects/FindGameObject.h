#pragma once
// The topmost ancestor of an object (the object itself when it has no parent).
#include "engine/GameObject.h"

class FindGameObject {
public:
    static eng::GameObject* GetRootGameObject(eng::GameObject* gameObject) {
        return gameObject ? gameObject->transform()->root()->gameObject() : nullptr;
    }
};
