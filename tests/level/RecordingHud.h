#pragma once
// A stand-in for the in-play HUD: records what the level asks of it, and shows the
// clock as the HUD does (mm:ss, "Overtime" at 0).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "level/IPlayingButtonListenner.h"

class RecordingHud : public eng::Component, public IPlayingButtonListenner {
    ENG_OBJECT(RecordingHud, eng::Component)

    eng::Ref<eng::Transform> booster;     // the booster button
    eng::Ref<eng::Component> transition;  // the death transition page

    std::vector<std::string> calls;  // every call but setTime, in order
    std::vector<int> times;          // every setTime value
    std::string clock;               // what the clock shows
    int lives = -1;

    void ShowTips() override { calls.push_back("ShowTips"); }
    void CloseTips() override { calls.push_back("CloseTips"); }
    void ShowGame() override { calls.push_back("ShowGame"); }
    void setTime(int t) override;
    void initLife(int n) override {
        lives = n;
        calls.push_back("initLife " + std::to_string(n));
    }
    void setLife(int n) override {
        lives = n;
        calls.push_back("setLife " + std::to_string(n));
    }
    void si() override { calls.push_back("si"); }
    void huo() override { calls.push_back("huo"); }
    void lowDie() override { calls.push_back("lowDie"); }
    void ShowReplay(bool isshow) override { calls.push_back(isshow ? "ShowReplay true" : "ShowReplay false"); }
    void ShowBackPage() override { calls.push_back("ShowBackPage"); }
    void Win() override { calls.push_back("Win"); }
    eng::Component* daoju() override { return booster.get(); }
    eng::Component* transitionPage() override { return transition.get(); }

    size_t count(const std::string& call) const;
};
