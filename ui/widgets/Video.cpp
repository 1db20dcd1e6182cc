/*
 * Keeps the video button in step with the host and the profile. Creation subscribes to the
 * profile's ready and bonus events, then asks the host for the present state; OnDestroy takes both
 * subscriptions back.
 */
#include "ui/widgets/Video.h"

#include "engine/GameObject.h"
#include "engine/ui/TweenScale.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"
#include "ui/common/HostGuard.h"

ENG_REGISTER(Video) {
    ENG_FIELD(video);
    ENG_FIELD(button);
    ENG_FIELD(qian);
}

void Video::Awake() { init(); }

void Video::init() {
    SubscribeHook();
    auto& env = Corvel::Constant::MyEnvironment::GetInstance();
    if (auto* l = qian.get()) l->text = env.firstVideoBonus ? "+2" : "+1";
    if (auto* v = video.get()) sc = v->gameObject()->GetComponent<eng::ui::TweenScale>();
    env.onViedoInit.add(this, &Video::VideoRefresh);
    env.onViedoBonus.add(this, &Video::VideoBonus);
    // sc must be found before this call, which switches the tween on or off. Asking now also
    // covers a video that became ready before the subscription.
    VideoRefresh(HostGuard::Ask("isVideoReady", [] { return testAndroid::isVideoReady(); }, false));
}

void Video::OnDestroy() {
    auto& env = Corvel::Constant::MyEnvironment::GetInstance();
    env.onViedoInit.remove(this, &Video::VideoRefresh);
    env.onViedoBonus.remove(this, &Video::VideoBonus);
}

void Video::VideoRefresh(bool ready) {
    if (auto* s = sc.get()) s->setEnabled(ready);
    if (auto* b = button.get()) b->color = ready ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 1, 1};
}

// Changes the label only; nothing is paid out here.
void Video::VideoBonus() {
    if (auto* l = qian.get()) l->text = "+1";
}

// Returns false for events of other buttons. The readiness answer only updates the look; the show
// request goes out either way.
bool Video::ButtonClick(Qv::UI::UIEvent* ev) {
    if (!ev || !ev->gameObject() || ev->gameObject()->name() != "video_bonus") return false;
    VideoRefresh(HostGuard::Ask("isVideoReady", [] { return testAndroid::isVideoReady(); }, false));
    HostGuard::Run("ShowVideo", [] { testAndroid::ShowVideo(); });
    return true;
}
