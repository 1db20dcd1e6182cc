/*
 * Switches the widget off on enabling and on again at the third update, then disables itself so
 * that counting stops.
 */
#include "ui/widgets/PositionChange.h"

#include "engine/GameObject.h"
#include "engine/ui/UIWidget.h"

ENG_REGISTER(PositionChange) { ENG_FIELD(count); }

void PositionChange::OnEnable() {
    if (auto* w = gameObject()->GetComponent<eng::ui::UIWidget>()) w->setEnabled(false);
}

void PositionChange::Update() {
    ++count;
    if (count > 2) {
        if (auto* w = gameObject()->GetComponent<eng::ui::UIWidget>()) w->setEnabled(true);
        setEnabled(false);
    }
}
