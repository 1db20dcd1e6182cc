/*
 * Offers each click to the onHandleAction subscribers first and runs the built-in action only when
 * their result is not true. Both Instance and Awake fill the same cached reference, so a router
 * that wakes replaces the one found earlier.
 */
#include "ui/route/UIActionHandler.h"

#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"
#include "framework/scenes/fw/SceneManager.h"
#include "ui/route/UISwitcher.h"
#include "ui/route/UIUtils.h"

using Qv::UI::UIAction;

ENG_REGISTER(UIActionHandler) {}

UIActionHandler* UIActionHandler::Instance() {
    if (UIActionHandler* cached = sUIActionHandler.get()) return cached;
    eng::GameObject* holder = Qv::GameObjects::GameObjectHelper::FindOrNew(Qv::UI::UIUtils::UI);
    UIActionHandler* router = Qv::Components::ComponentHelper::Get<UIActionHandler>(holder);
    sUIActionHandler = router;
    return router;
}

void UIActionHandler::Awake() { sUIActionHandler = this; }

void UIActionHandler::HandleAction(UIAction uiAction, const std::string& actionValue, Qv::UI::UIEvent* uiEvent) {
    // Fetched whether or not the click is handled, so a scene always has its switcher.
    UISwitcher* switcher = UISwitcher::GetInstance();
    if (!onHandleAction.empty()) {
        // The result is optional; an empty one counts as not handled, so the click still reaches
        // the built-in action below.
        std::optional<bool> handled = onHandleAction.raise(uiAction, actionValue, uiEvent);
        if (handled.value_or(false)) return;
    }
    switch (uiAction) {
        case UIAction::ShowPanel: switcher->Show(actionValue); break;
        case UIAction::HidePanel: switcher->Hide(actionValue); break;
        case UIAction::ShowPopup: switcher->ShowPopup(actionValue); break;
        case UIAction::HidePopup: switcher->HidePopup(actionValue); break;
        case UIAction::OpenScene: Qv::Scenes::Fw::SceneManager::Instance().LoadLevelAsync(actionValue, this); break;
        // Custom ends here without effect, as does a number from scene data that matches no listed
        // action.
        default: break;
    }
}

void UIActionHandler::HandlePressed(eng::GameObject* go, bool pressed) {
    if (!onPressed.empty()) onPressed.raise(go, pressed);
}
