#pragma once
// Scene loading as game code calls it.
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace eng {

class SceneManager {
public:
    static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Current().LoadSceneAsync(name);
    }
    static Scene* GetActiveScene() { return Engine::Current().activeScene(); }
};

}  // namespace eng
