/*
 * Searches the scene afresh on each call; a caller that keeps the result must handle null.
 */
#include "ui/common/LevelLink.h"

#include "engine/GameObject.h"
#include "level/GameController.h"
#include "ui/common/UiTree.h"

GameController* LevelLink::Find() {
    eng::GameObject* g = UiTree::FindInScene("GameController");
    return g ? g->GetComponent<GameController>() : nullptr;
}
