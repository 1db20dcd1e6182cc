#pragma once
// The rewarded-video button: it promises "+2" diamonds for the first video of a
// day and "+1" after, pulses its icon while the host has a video ready and asks
// the host to show one when clicked ("video_bonus").
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/route/UIButtonListenner.h"

namespace eng::ui {
class TweenScale;
}
class FileUtils;

class Video : public UIButtonListenner {
    ENG_OBJECT(Video, UIButtonListenner)

    eng::Ref<eng::ui::UISprite> video;
    eng::Ref<eng::ui::UISprite> button;
    eng::Ref<eng::ui::UILabel> qian;
    eng::Ref<eng::ui::TweenScale> sc;
    FileUtils* file = nullptr;

    // Replaces the base's creation step: the router hook only.
    void Awake() override;
    void OnDestroy() override;
    void init();
    void VideoRefresh(bool ready);
    void VideoBonus();
    bool ButtonClick(Qv::UI::UIEvent* button) override;
};
