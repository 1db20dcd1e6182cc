/*
 * Reads the flag once, at creation, so a later change of it is not noticed here.
 */
#include "ui/widgets/yindaodaoju.h"

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(yindaodaoju) {}

void yindaodaoju::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    if (!environment->yindaodaoju) eng::Destroy(gameObject());
}
