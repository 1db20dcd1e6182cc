/*
 * Start takes the scene number from the object's name, fetches that scene's record and leaves
 * either the lock or the enter button showing. buy swaps the two after the profile has accepted
 * the purchase.
 */
#include "ui/chooser/VexaSceneButtonListenner.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaSceneButtonListenner) {
    ENG_FIELD(num);
    ENG_FIELD(scenebutton);
}

void VexaSceneButtonListenner::Start() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    num = UiNames::LastDigits(gameObject()->name(), 1);
    s = environment->getScene(num);
    if (!s) throw std::out_of_range("scene lock \"" + gameObject()->name() + "\": no scene record " + std::to_string(num));
    if (s->have == 1) UiTree::SetActiveRecursively(gameObject(), false);
    else UiTree::SetActiveRecursively(scenebutton.get(), false);
}

bool VexaSceneButtonListenner::buy() {
    // buy can be called before Start has run, so it fetches what is missing, using num as it
    // stands. Without a record it returns false and the overlay stays.
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    if (!s) s = environment->getScene(num);
    if (!s || !environment->buyScene(*s)) return false;
    UiTree::SetActiveRecursively(gameObject(), false);
    UiTree::SetActiveRecursively(scenebutton.get(), true);
    return true;
}
