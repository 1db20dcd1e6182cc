#pragma once
// The shop's gain popup: what a purchase or a video reward brought, on a label
// that rises and fades out (dispear).
#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class dispear;

class ShopBuy : public eng::Component {
    ENG_OBJECT(ShopBuy, eng::Component)

    eng::Ref<eng::ui::UILabel> text;
    eng::Ref<eng::ui::UISprite> icon;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<dispear> d;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void buyDiamond(int num);
    void buyCash(int num);
    void buyPower();

private:
    void Play();
};
