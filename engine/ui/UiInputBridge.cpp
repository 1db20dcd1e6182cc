#include "engine/ui/UiInputBridge.h"

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

void UiInputBridge::Poll(std::vector<PointerEvent>& out) {
    using K = PointerEvent::Kind;
    std::map<int, Vector2> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        const bool known = down_.count(t.fingerId) != 0;
        switch (t.phase) {
            case TouchPhase::Began:
                out.push_back({K::Down, t.fingerId, t.position});
                seen[t.fingerId] = t.position;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!known) out.push_back({K::Down, t.fingerId, t.position});
                else if (down_[t.fingerId] != t.position) out.push_back({K::Move, t.fingerId, t.position});
                seen[t.fingerId] = t.position;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (known) out.push_back({t.phase == TouchPhase::Ended ? K::Up : K::Cancel, t.fingerId, t.position});
                break;
        }
    }
    // A finger that vanished without an end is let go where it was.
    for (auto& [id, pos] : down_)
        if (!seen.count(id)) {
            bool ended = false;
            for (auto& e : out)
                if (e.id == id && (e.kind == K::Up || e.kind == K::Cancel)) ended = true;
            if (!ended) out.push_back({K::Cancel, id, pos});
        }
    down_ = std::move(seen);
    Vector2 m = Input::mousePosition();
    if (down_.empty() && m != lastMouse_) out.push_back({K::Hover, -1, m});
    lastMouse_ = m;
}

void UiInputBridge::InstallIfInput() {
    auto* ui = UiSystem::Get();
    if (!ui || !InputModule::Current()) return;
    ui->setOwnedSource(std::make_unique<UiInputBridge>());
}

}  // namespace eng::ui
