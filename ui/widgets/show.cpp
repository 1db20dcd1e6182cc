/*
 * Opens the page once per enabling, since Update then disables its own component.
 */
#include "ui/widgets/show.h"

#include "ui/common/UiTree.h"

ENG_REGISTER(show) { ENG_FIELD(page); }

void show::Update() {
    UiTree::SetActiveRecursively(page.get(), true);
    setEnabled(false);
}
