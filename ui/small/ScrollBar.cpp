#include "ui/small/ScrollBar.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventListener.h"

ENG_REGISTER(ScrollBar) {
    ENG_FIELD(value);
    ENG_FIELD(y);
}

void ScrollBar::Start() {
    auto* l = eng::ui::UIEventListener::Get(gameObject());
    eng::Ref<ScrollBar> self(this);
    l->onDrag.Add([self](eng::GameObject*, eng::Vector2 d) {
        if (ScrollBar* s = self.get()) s->onDrag(d);
    });
    l->onScroll.Add([self](eng::GameObject*, float d) {
        if (ScrollBar* s = self.get()) s->OnScroll(d);
    });
    // The toolkit's collider when there is one (it follows the widget), else a physics box.
    if (auto* c = gameObject()->GetComponent<eng::ui::UICollider>()) y = c->localSize().y;
    else if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) y = box->size().y;
}

// A collider without height moves nothing.
void ScrollBar::onDrag(eng::Vector2 delta) {
    if (y != 0) value -= delta.y / y;
}
