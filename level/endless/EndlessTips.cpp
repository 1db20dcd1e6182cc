/*
 * Writes the notice once at wake, and only on a device below the high tier; otherwise the label
 * keeps the text it has.
 */
#include "level/endless/EndlessTips.h"

#include "engine/GameObject.h"
#include "profile/host/SysInfoManager.h"

ENG_REGISTER(EndlessTips) { ENG_FIELD(text); }

void EndlessTips::Awake() {
    if (!text) text = gameObject()->GetComponent<eng::ui::UILabel>();
    if (!SysInfoManager::SysLevelHigh() && text) text->text = "Promote your device\nto play EndlessMode.";
}
