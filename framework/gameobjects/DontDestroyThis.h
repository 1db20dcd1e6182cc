#pragma once
// Keeps its object through scene loads, one object per key for the process: a later
// object with a key already claimed (even by an object since destroyed) removes itself.
#include <map>
#include <string>

#include "engine/GameObject.h"

class DontDestroyThis : public eng::Component {
    ENG_OBJECT(DontDestroyThis, eng::Component)

    std::string key;

    // Key to the first component that claimed it; entries are never removed.
    inline static std::map<std::string, eng::Ref<DontDestroyThis>> caches;

    void Awake() override;
};
