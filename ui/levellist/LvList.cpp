/*
 * Subscribes an empty handler to the scene change event and removes it on destruction if Start has
 * run.
 */
#include "ui/levellist/LvList.h"

#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(LvList) {}

void LvList::Start() {
    Corvel::Constant::MyEnvironment::GetInstance().onHandleAction.add(this, &LvList::SetScene);
    subscribed_ = true;
}

void LvList::OnDestroy() {
    if (subscribed_) Corvel::Constant::MyEnvironment::GetInstance().onHandleAction.remove(this, &LvList::SetScene);
}
