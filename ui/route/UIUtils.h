#pragma once
// Names shared by the click route.
namespace Qv::UI {

class UIUtils {
public:
    // The scene object that holds the click router and the panel switcher.
    static constexpr const char* UI = "_UI";
    // The framework's name-to-object registry object.
    static constexpr const char* GAMEOBJECTPOOL = "_GameObjectPool";
};

}  // namespace Qv::UI
