#pragma once
// Base of the older menu screens: at creation it releases unused assets and hooks
// every object of its hierarchy whose name contains "Button" to ButtonClick
// through the toolkit's event listener (replacing the listener's earlier click
// callback). These screens hand their choices on as scene parameters.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

class ButtonListenner : public eng::Component {
    ENG_OBJECT(ButtonListenner, eng::Component)

    // The creation step; a screen runs it last in its own.
    void Awake() override;
    virtual void ButtonClick(eng::GameObject* button) = 0;

    // Hooks t's object when its name contains "Button", then t's children, in order.
    void Find(eng::Transform* t);

protected:
    // Stores {"Scene": target} (with "Data" when given) under "Loading" and loads "Loading".
    static void LoadThroughLoading(const std::string& target, const eng::Json* data = nullptr);
    // The parameters stored under the name of the scene that holds this screen.
    std::optional<eng::Json> OwnSceneParams() const;
};
