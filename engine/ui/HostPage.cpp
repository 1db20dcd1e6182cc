/*
 * Fills a page from its template, runs an optional countdown and reports the outcome through
 * callbacks. Show wires the buttons to Confirm and Close, and Update makes the countdown's call at
 * zero and then closes the page. Callbacks are moved out of their members before they run, so one
 * that leads back into the page is not called twice.
 */
#include "engine/ui/HostPage.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace eng::ui {

ENG_REGISTER(HostPage) {
    ENG_FIELD(title);
    ENG_FIELD(secondsLeft);
}

UILabel* HostPage::Label(const char* child) const {
    Transform* t = transform()->Find(child);
    if (!t) return nullptr;
    if (auto* l = t->gameObject()->GetComponent<UILabel>()) return l;
    return t->gameObject()->GetComponentInChildren<UILabel>(true);
}

void HostPage::SetButton(const char* child, const std::string& text, void (HostPage::*action)()) {
    Transform* t = transform()->Find(child);
    if (!t) return;
    t->gameObject()->SetActive(!text.empty());
    if (auto* l = t->gameObject()->GetComponentInChildren<UILabel>(true)) l->text = text;
    Ref<HostPage> self(this);
    // Set replaces the earlier handler, so showing the page again does not stack clicks. The Ref
    // is checked at click time because the listener may outlive the page.
    UIEventListener::Get(t->gameObject())->onClick.Set([self, action](GameObject*) {
        if (HostPage* page = self.get()) (page->*action)();
    });
}

void HostPage::Show(const std::string& pageTitle, const std::string& body, const std::string& confirmText,
                    const std::string& closeText) {
    title = pageTitle;
    if (auto* l = Label("Title")) l->text = pageTitle;
    if (auto* l = Label("Body")) l->text = body;
    SetButton("Confirm", confirmText, &HostPage::Confirm);
    SetButton("Close", closeText, &HostPage::Close);
}

void HostPage::StartCountdown(float seconds, std::function<void()> done) {
    secondsLeft = seconds;
    done_ = std::move(done);
    // Keeps the body text as the part above the countdown line, so Show must come before
    // StartCountdown.
    if (auto* l = Label("Body")) countdownBody_ = l->text;
    CountdownText();
}

void HostPage::CountdownText() {
    int whole = static_cast<int>(std::ceil(secondsLeft));
    // The label is rewritten only when the rounded-up second changes: 4.9 and 4.2 both show 5.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (auto* l = Label("Body"))
        l->text = countdownBody_ + (countdownBody_.empty() ? "" : "\n") + "Ends in " + std::to_string(whole) + " s";
}

void HostPage::Update() {
    if (!done_) return;
    secondsLeft -= Time::unscaledDeltaTime();
    if (secondsLeft > 0) {
        CountdownText();
        return;
    }
    auto done = std::move(done_);
    done_ = nullptr;
    done();
    Close();
}

// A confirmed page reports twice: onConfirm first, then onClose by way of Close.
void HostPage::Confirm() {
    auto confirm = std::move(onConfirm);
    onConfirm = nullptr;
    if (confirm) confirm();
    Close();
}

void HostPage::Close() {
    auto close = std::move(onClose);
    onClose = nullptr;
    onConfirm = nullptr;
    done_ = nullptr;
    Destroy(gameObject());
    // Runs last and from a local, so no member is touched after Destroy.
    if (close) close();
}

}  // namespace eng::ui
