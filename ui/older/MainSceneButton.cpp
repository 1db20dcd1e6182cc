/*
 * Opens the older main menu with its shop hidden and sends clicks either to the shop or to one of
 * two scenes. Awake finds the shop's objects first, since Click needs them to tell whether the
 * dialog is open.
 */
#include "ui/older/MainSceneButton.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UILabel.h"
#include "ui/common/UiTree.h"
#include "ui/older/OlderShop.h"

ENG_REGISTER(MainSceneButton) {
    ENG_FIELD(Shop_Dialog);
    ENG_FIELD(Shop_Dialog_Call_Page);
}

void MainSceneButton::Awake() {
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    Shop_Dialog = OlderShop::FindDialog();
    Shop_Dialog_Call_Page = OlderShop::FindFirstTab();
    if (eng::GameObject* shop = Shop_Dialog.get()) {
        // Only the label is coloured, so the first tab keeps the sprite it has in the scene; a
        // null tab is accepted.
        OlderShop::ColourLabel(Shop_Dialog_Call_Page.get(), true);
        UiTree::SetActiveRecursively(shop, false);
    }
    ButtonListenner::Awake();
}

void MainSceneButton::ButtonClick(eng::GameObject* button) {
    eng::Log::info("MainSceneButton", button->name());
    if (OlderShop::Click(button, Shop_Dialog, Shop_Dialog_Call_Page)) return;
    const std::string& name = button->name();
    // Names are compared whole here, so a button with a longer name does nothing.
    if (name == "Game_Button") eng::SceneManager::LoadScene("GameList");
    else if (name == "Game2_Button") LoadThroughLoading("EndLess");
    // "Resume_Button" and "Quit_Button" do nothing on this screen.
}

void MainSceneButton::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::Engine::Current().RequestQuit();
}
