/*
 * Switches the page's object tree on and off when its toggle calls.
 */
#include "ui/widgets/VexaTogglePage.h"

#include "ui/common/UiTree.h"

ENG_REGISTER(VexaTogglePage) {}

void VexaTogglePage::show() { UiTree::SetActiveRecursively(gameObject(), true); }

void VexaTogglePage::unShow() { UiTree::SetActiveRecursively(gameObject(), false); }
