#pragma once
// The page listener of the level list ("GameList"): "gogogo" on an owned level
// goes on to the character screen (high tier) or straight into the low-tier level
// through "Loading"; a level's lock opens the unlock dialog; the shop rows, the
// back button and the back key. The scene arrows follow the chosen scene.
#include "engine/ui/UILabel.h"
#include "ui/route/UIButtonListenner.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Qv::Scenes {
class SceneManager;
}
class VexaBuySceneDialog;
class VexaLvItem;

class GameListButtonListenner : public UIButtonListenner {
    ENG_OBJECT(GameListButtonListenner, UIButtonListenner)

    Qv::Scenes::SceneManager* scenemanager = nullptr;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<VexaBuySceneDialog> buy_scene_dialog;
    eng::Ref<eng::ui::UILabel> star;
    eng::Ref<eng::GameObject> left;
    eng::Ref<eng::GameObject> right;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    bool ButtonClick(Qv::UI::UIEvent* button) override;

    void find();
    void SceneChange(int scene);
    void showBuyLevel(VexaLvItem* l);
    void CloseShop();

private:
    bool subscribed_ = false;
};
