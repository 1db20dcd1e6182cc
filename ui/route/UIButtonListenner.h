#pragma once
// Base of every page listener: at creation it hooks the page to the scene's click
// router (the hook plays the click sound, then lets the page dispatch on the
// clicked object's name in ButtonClick) and finds the scene's shop dialog with its
// three tab openers. Every page of a scene sees every click of that scene.
#include "engine/Component.h"
#include "engine/Transform.h"
#include "ui/route/UIEvent.h"

class AudioManager;
class ShopOpen;

class UIButtonListenner : public eng::Component {
    ENG_OBJECT(UIButtonListenner, eng::Component)

    eng::Ref<AudioManager> a;  // kept for pages; the base does not read it
    eng::Ref<eng::Transform> shop;  // "ShopDialog" or "ShopDialog_TitleBar"; null when the scene has none
    eng::Ref<ShopOpen> diamond;
    eng::Ref<ShopOpen> cash;
    eng::Ref<ShopOpen> power;

    // The creation step; a page that overrides it calls it first.
    void Awake() override;
    // Hides the host's feature view; a page that overrides it calls it.
    void OnDestroy() override;

    // The page's dispatch: true when the clicked object's name was one of its own.
    virtual bool ButtonClick(Qv::UI::UIEvent* button) = 0;

    void findshop();
    // Opens a hierarchy, leaving toggle pages and what lies under toggles as they are.
    void toggleNotify(eng::Transform* t);
    // Hides the shop dialog and everything under it.
    void closeShop();

protected:
    // Subscribes the page's hook to the router: the click sound, then ButtonClick.
    void SubscribeHook();
};
