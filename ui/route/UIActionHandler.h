#pragma once
// The click router of a scene, on the shared object "_UI". A click is offered to
// the subscribers of onHandleAction first (each page listener's hook); when the
// last of them does not report it handled, the event's built-in action runs: show
// or hide a panel or popup through the panel switcher, or load a scene.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/route/HandlerList.h"
#include "ui/route/UIEvent.h"

class UIActionHandler : public eng::Component {
    ENG_OBJECT(UIActionHandler, eng::Component)

    // True means handled.
    using OnHandleAction = std::function<bool(Qv::UI::UIAction, const std::string&, Qv::UI::UIEvent*)>;
    using OnPressed = std::function<void(eng::GameObject*, bool)>;

    // The cached router; a router destroyed with its scene reads as none.
    static inline eng::Ref<UIActionHandler> sUIActionHandler;

    HandlerList<bool, Qv::UI::UIAction, const std::string&, Qv::UI::UIEvent*> onHandleAction;
    HandlerList<void, eng::GameObject*, bool> onPressed;

    // The cached router, else the one of "_UI" (object and component made when missing).
    static UIActionHandler* Instance();

    // The router made last wins.
    void Awake() override;

    // Catches nothing: a subscriber's exception ends the delivery of the click.
    void HandleAction(Qv::UI::UIAction uiAction, const std::string& actionValue, Qv::UI::UIEvent* uiEvent);
    void HandlePressed(eng::GameObject* go, bool pressed);
};
