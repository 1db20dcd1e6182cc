/*
 * Keeps at most a weak link to the keyboard opened last, and hands each newly opened one to the
 * installed hook.
 */
#include "engine/ui/OnScreenKeyboard.h"

namespace eng::ui {

namespace {
std::weak_ptr<OnScreenKeyboard> g_active;
std::function<void(OnScreenKeyboard&)>& backend() {
    static std::function<void(OnScreenKeyboard&)> b;
    return b;
}
}  // namespace

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Open(const std::string& text, KeyboardType type) {
    // The previous keyboard, if somebody still holds it, ends as cancelled before the new one
    // replaces it.
    if (auto old = g_active.lock()) old->Finish(true);
    auto k = std::make_shared<OnScreenKeyboard>();
    k->text_ = text;
    k->type_ = type;
    g_active = k;
    // Runs last, so the hook already sees the text, the type and active().
    if (backend()) backend()(*k);
    return k;
}

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::active() {
    auto k = g_active.lock();
    return k && k->open_ ? k : nullptr;
}

void OnScreenKeyboard::Finish(bool canceled) {
    open_ = false;
    done_ = !canceled;
    canceled_ = canceled;
}

void OnScreenKeyboard::setBackend(std::function<void(OnScreenKeyboard&)> onOpen) { backend() = std::move(onOpen); }

}  // namespace eng::ui
