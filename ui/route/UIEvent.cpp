/*
 * Registers the action and its value as fields and forwards both to the router.
 */
#include "ui/route/UIEvent.h"

#include "ui/route/UIActionHandler.h"

namespace Qv::UI {

ENG_REGISTER(UIEvent) {
    ENG_FIELD(uiAction);
    ENG_FIELD(actionValue);
}

void UIEvent::DoAction() { UIActionHandler::Instance()->HandleAction(uiAction, actionValue, this); }

}  // namespace Qv::UI
