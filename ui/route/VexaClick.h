#pragma once
// The game's clickable widget: a toolkit click on its object goes to the click
// router (through DoAction), then to the onClick subscribers; press and release go
// to the router's onPressed.
#include <any>

#include "ui/route/HandlerList.h"
#include "ui/route/UIEvent.h"

class VexaClick : public Qv::UI::UIEvent {
    ENG_OBJECT(VexaClick, Qv::UI::UIEvent)

    using OnClick = std::function<void(eng::GameObject* go, const std::any& obj)>;

    std::any obj;  // handed to the onClick subscribers
    HandlerList<void, eng::GameObject*, const std::any&> onClick;

    void Awake() override;
    // The button argument is not used: the router gets this component.
    void ButtonClick(eng::GameObject* button);
    void ButtonPressed(eng::GameObject* button, bool state);
    void ClearListener() { onClick = {}; }
};
