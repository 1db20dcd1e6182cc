/*
 * Ties a scroll view to its two arrows and to scene changes. Start subscribes to both sources: the
 * view's value feeds scroll, the profile's scene event feeds go. Update waits while the anchor is
 * enabled, then switches this component off and gives the first nudge, so that one happens once.
 */
#include "ui/chooser/ScenePageList.h"

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(ScenePageList) {
    ENG_FIELD(s);
    ENG_FIELD(a);
    ENG_FIELD(up);
    ENG_FIELD(down);
    ENG_FIELD(v);
}

namespace {
Corvel::Constant::MyEnvironment& env() { return Corvel::Constant::MyEnvironment::GetInstance(); }
}  // namespace

void ScenePageList::Awake() {
    if (!s) s = gameObject()->GetComponent<eng::ui::UIScrollView>();
    if (!a) a = gameObject()->GetComponent<eng::ui::UIAnchor>();
}

void ScenePageList::Start() {
    env().onHandleAction.add(this, &ScenePageList::go);
    subscribed_ = true;
    // The callback may outlive this component, so it holds a Ref and does nothing once that is
    // empty.
    eng::Ref<ScenePageList> self(this);
    // The scroll view's subscription stays with the view.
    if (eng::ui::UIScrollView* view = s.get())
        view->add_onValuseChange([self](float value) {
            if (ScenePageList* p = self.get()) p->scroll(value);
        });
}

void ScenePageList::OnDestroy() {
    if (subscribed_) env().onHandleAction.remove(this, &ScenePageList::go);
}

void ScenePageList::scroll(float value) {
    v = value;
    // The comparisons are exact: 0.5 shows both arrows, and only 0 or 1 hides one.
    UiTree::SetActiveRecursively(up.get(), value != 0);
    UiTree::SetActiveRecursively(down.get(), value != 1);
}

void ScenePageList::go(int) {
    // Level 6 scrolls by -1, level 7 by +1.
    if (eng::ui::UIScrollView* view = s.get()) view->Scroll(env().Lv() < 7 ? -1.0f : 1.0f);
}

void ScenePageList::Update() {
    if (eng::ui::UIAnchor* anchor = a.get(); anchor && anchor->enabled()) return;
    setEnabled(false);
    go(0);
}

eng::Routine ScenePageList::DelayGoto(int) {
    co_yield eng::WaitSeconds{0.4f};
    go(0);
}
