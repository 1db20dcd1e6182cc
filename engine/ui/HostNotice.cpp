/*
 * Drives a notice through hold, fade and removal. Show restarts the age at full opacity; Update
 * then adds unscaled time, lowers the panel's alpha once the hold is over and destroys the object
 * when both spans have passed.
 */
#include "engine/ui/HostNotice.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

namespace eng::ui {

namespace {
constexpr float kRowPixels = 64;  // virtual pixels from one stacked notice to the next
}

ENG_REGISTER(HostNotice) {
    ENG_FIELD(title);
    ENG_FIELD(holdSeconds);
    ENG_FIELD(fadeSeconds);
    ENG_FIELD(age);
}

void HostNotice::Show(const std::string& noticeTitle, const std::string& text, int slot) {
    title = noticeTitle;
    age = 0;
    if (auto* l = gameObject()->GetComponentInChildren<UILabel>(true)) l->text = text;
    // Added to the offset already set, so slot 2 lifts the notice by 128.
    if (auto* a = gameObject()->GetComponentInChildren<UIAnchor>(true)) a->pixelOffset.y += kRowPixels * slot;
    if (auto* p = gameObject()->GetComponent<UIPanel>()) p->setAlpha(1);
}

void HostNotice::Close() {
    Destroy(gameObject());
}

void HostNotice::Update() {
    age += Time::unscaledDeltaTime();
    if (age >= holdSeconds + fadeSeconds) {
        Close();
        return;
    }
    // Negative during the hold, which the clamp below turns into full opacity; with the default
    // times, age 3 gives 0.5.
    const float fade = fadeSeconds > 0 ? (age - holdSeconds) / fadeSeconds : 1;
    if (auto* p = gameObject()->GetComponent<UIPanel>()) p->setAlpha(1 - std::clamp(fade, 0.0f, 1.0f));
}

}  // namespace eng::ui
