/*
 * Keeps a sliding window of samples during play and shows them again during a replay. LateUpdate
 * picks the mode from the level controller's state: Sample appends to the records and trims them,
 * while Playback moves count along the times and Show applies that sample to each record. The two
 * share time, records and the index range, so whatever trims one list must trim the others by the
 * same amount. Init must come before sampling and begin before playback, since begin turns the
 * stored times into seconds from the first sample.
 */
#include "level/replay/ReplayController.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/UISlider.h"
#include "level/GameController.h"

ENG_REGISTER(ReplayController) {
    ENG_FIELD(slider);
    ENG_FIELD(play);
    ENG_FIELD(stop);
}

void ReplayController::Awake() {
    FindGame();
    ispause = false;
}

void ReplayController::Start() {
    // The controller's object may come later in the scene than this one.
    if (!game) FindGame();
    HookSlider();
}

void ReplayController::OnDestroy() {
    if (eng::ui::UISlider* s = hooked_.get()) {
        s->onChange.Remove(onChange_);
        s->onDragFinished.Remove(onDragFinished_);
    }
}

void ReplayController::FindGame() {
    if (eng::GameObject* g = eng::GameObject::Find("GameController")) game = g->GetComponent<GameController>();
    // An endless level has no use for the recorder, so its whole object is destroyed, not just
    // this component.
    if (game && game->isEndless) eng::Destroy(gameObject());
}

// The slider tells of every change of its value and of every release; the changes
// made by playback itself are told apart by settingSlider_.
void ReplayController::HookSlider() {
    eng::ui::UISlider* s = slider.get();
    // Returns early when this slider is already hooked, so a second call cannot subscribe twice.
    if (!s || s == hooked_.get()) return;
    hooked_ = s;
    onChange_ = s->onChange.Add([this] {
        if (!settingSlider_) clicked = true;
    });
    onDragFinished_ = s->onDragFinished.Add([this] { clicked = true; });
}

void ReplayController::SetSlider(float v) {
    eng::ui::UISlider* s = slider.get();
    if (!s) return;
    settingSlider_ = true;
    s->setValue(v);
    settingSlider_ = false;
}

// An object added after Init gets no record until Init runs again.
void ReplayController::add(eng::GameObject* object) {
    if (!object || (game && game->low)) return;
    obstacles.emplace_back(object);
}

void ReplayController::Init() {
    records.clear();
    for (auto& o : obstacles) records.emplace_back(o.get());
    // Times taken before arming have no samples in the records: start afresh.
    time.clear();
    armed_ = true;
}

// Empties the samples but keeps the records and the armed state, so sampling can carry on at once.
void ReplayController::removeOld() {
    time.clear();
    for (auto& r : records) r.clear();
}

void ReplayController::LateUpdate() {
    GameController* g = game.get();
    if (!g || !g->replay_switch || !g->gamestart || g->isEndless || g->low) return;
    if (g->isReplay)
        Playback();
    else
        Sample();
}

void ReplayController::Sample() {
    if (!armed_) return;
    const float now = eng::Time::time();
    for (auto& r : records) r.add();
    time.push_back(now);
    // Times are in ascending order, so the scan stops at the first one young enough. With now at
    // 6.1 and times 0.9, 1.0 and 6.1, k is 2, and the same k is then cut from each record.
    size_t k = 0;
    while (k < time.size() && now - time[k] > kSeconds) ++k;
    time.erase(time.begin(), time.begin() + static_cast<std::ptrdiff_t>(k));
    for (auto& r : records) r.remove(k);
}

void ReplayController::begin() {
    if (records.empty() || time.empty()) return;
    const float first = time.front();
    for (float& t : time) t -= first;
    count = 0;
    n = static_cast<int>(time.size()) - 1;
    tt = 0;
    ispause = false;
    SetSlider(0);
    // Cleared last, so a touch made before playback began does not pause it.
    clicked = false;
}

void ReplayController::ShowButtons() {
    if (play) play->SetActive(ispause);
    if (stop) stop->SetActive(!ispause);
}

// Uses game without a check of its own, because LateUpdate has already found it.
void ReplayController::Playback() {
    ShowButtons();
    if (time.empty()) {
        game->replayClose();
        return;
    }
    // The lists may have changed since begin (a sample taken after it, a test that
    // cut them): keep the indices inside them.
    n = std::min(n, static_cast<int>(time.size()) - 1);
    count = std::clamp(count, 0, n);
    eng::ui::UISlider* s = slider.get();
    if (clicked) {
        const float v = (s ? s->value() : 0) * static_cast<float>(n);
        // Rounds to the nearest sample: with n 10 and the slider at 0.26, v is 2.6 and sample 3 is
        // taken. An exact half goes down.
        int i = static_cast<int>(std::floor(v));
        if (v - std::floor(v) > 0.5f) ++i;
        count = std::min(i, n);
        // The clock moves with the sample, so playback resumes from the chosen point.
        tt = time[static_cast<size_t>(count)];
        clicked = false;
        pause();
    } else if (!ispause) {
        // Closing here also covers a recording of one sample, where n is 0 and the slider division
        // below would be by zero.
        if (count == n) {
            game->replayClose();
            return;
        }
        while (count < n && tt > time[static_cast<size_t>(count)]) ++count;
        // Advanced after the search, so the first frame shows sample 0. A frame longer than the
        // recorded ones skips samples to keep pace.
        tt += eng::Time::deltaTime();
        SetSlider(static_cast<float>(count) / static_cast<float>(n));
    }
    Show();
}

void ReplayController::Show() {
    for (auto& r : records) r.replay(static_cast<size_t>(count));
}
