/*
 * Connects the toolkit's click and press callbacks to this component through references that read
 * as null once it is destroyed, so a late callback does nothing. A click runs the router first and
 * the component's own subscribers second.
 */
#include "ui/route/VexaClick.h"

#include "engine/ui/UIEventListener.h"
#include "ui/route/UIActionHandler.h"

ENG_REGISTER(VexaClick) {}

void VexaClick::Awake() {
    auto* listener = eng::ui::UIEventListener::Get(gameObject());
    eng::Ref<VexaClick> self(this);
    listener->onClick.Add([self](eng::GameObject* go) {
        if (VexaClick* c = self.get()) c->ButtonClick(go);
    });
    listener->onPress.Add([self](eng::GameObject* go, bool state) {
        if (VexaClick* c = self.get()) c->ButtonPressed(go, state);
    });
}

void VexaClick::ButtonClick(eng::GameObject*) {
    // Taken before DoAction, because afterwards the component may be gone and its members must not
    // be touched.
    eng::Ref<VexaClick> self(this);
    DoAction();
    // A page may have left the scene (and this object) in the click.
    if (self.get() && !onClick.empty()) onClick.raise(gameObject(), obj);
}

void VexaClick::ButtonPressed(eng::GameObject* button, bool state) {
    UIActionHandler::Instance()->HandlePressed(button, state);
}
