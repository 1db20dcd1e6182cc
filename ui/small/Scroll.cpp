/*
 * Keeps the carousel and the stored scene in step; the stored number counts from 1, p from 0.
 * Start copies the stored state to the widgets, and ButtonClick reads the scene afresh before it
 * steps.
 */
#include "ui/small/Scroll.h"

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/chooser/SceneChoose.h"
#include "ui/chooser/VexaDraggableCamera.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(Scroll) {
    ENG_FIELD(cc);
    ENG_FIELD(s);
    ENG_FIELD(p);
    ENG_FIELD(star);
}

void Scroll::Start() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    p = environment->Scene() - 1;
    if (VexaDraggableCamera* c = cc.get()) {
        c->start = false;
        c->choosed = p;
    }
    if (SceneChoose* sc = s.get(); sc && sc->target != p + 1) sc->target = p + 1;
    if (eng::ui::UILabel* l = star.get()) l->text = std::to_string(environment->Star());
}

bool Scroll::ButtonClick(Qv::UI::UIEvent* ev) {
    // The click hook is set in Awake, so a click can arrive before Start has filled this pointer.
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    const std::string& name = ev->gameObject()->name();
    p = environment->Scene() - 1;
    VexaDraggableCamera* c = cc.get();
    if (UiTree::Contains(name, "left")) {
        if (p != 0) {
            // The old index equals the new scene's number: from scene 3, p is 2, so scene 2 is
            // stored and p then drops to 1.
            environment->setScene(p);
            --p;
            if (c) c->start = false, c->choosed = p;
        }
        return true;
    }
    if (UiTree::Contains(name, "right")) {
        if (p != 3) {
            ++p;
            if (c) c->start = false, c->choosed = p;
            environment->setScene(p + 1);
        }
        return true;
    }
    return false;
}
