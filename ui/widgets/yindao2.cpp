/*
 * Keeps the hint up until no reward waits, then stores the mark that Awake checks on later
 * creations.
 */
#include "ui/widgets/yindao2.h"

#include "engine/GameObject.h"
#include "persistence/FileUtils.h"
#include "ui/common/UiTree.h"
#include "ui/main/VexaMainPage.h"

ENG_REGISTER(yindao2) { ENG_FIELD(ui); }

void yindao2::Awake() {
    if (FileUtils::getInstance().ReadFile("yindaomeirijiangli")) {
        eng::Destroy(gameObject());
        return;
    }
    UiTree::SetActiveRecursively(gameObject(), true);
}

void yindao2::Update() {
    VexaMainPage* page = ui.get();
    // A missing page counts as no reward waiting, so the hint ends then too.
    if (page && page->first_got) return;
    FileUtils::getInstance().WriteFile("yindaomeirijiangli", 1);
    eng::Destroy(gameObject());
}
