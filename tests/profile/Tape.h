/*
 * Subscribes to the environment's events, to an optional achievement source and to analytics on
 * construction, turns each call into one line of text and appends it to a public vector. Event
 * subscriptions are keyed by the object's own address and the destructor takes them back by that
 * key, so the environment and the achievement source must outlive the object. The text is built
 * while the call runs, so later changes to a character or an item do not alter what was recorded.
 */
#pragma once
// Records, in one sequence, every profile change event, every achievement
// announcement and every analytics event (with its parameters), so a test can
// compare what an operation did, and in which order, with one table row.
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"

class Tape {
public:
    explicit Tape(Corvel::Constant::MyEnvironment& env, Corvel::Constant::MyAchievement* ach = nullptr) : env_(env) {
        // The handlers below capture this by copy because the local ends with the constructor. The
        // copy holds just the this pointer, so the text still lands in this object's entries.
        auto rec = [this](std::string s) { entries.push_back(std::move(s)); };
        env.onHandleAction.add(this, [rec](int v) { rec("onHandleAction(" + std::to_string(v) + ")"); });
        env.onSceneUnlock.add(this, [rec](int v) { rec("onSceneUnlock(" + std::to_string(v) + ")"); });
        env.onItemChange.add(this, [rec](int v) { rec("onItemChange(" + std::to_string(v) + ")"); });
        env.onBuy.add(this, [rec] { rec("onBuy"); });
        env.onLevelChange.add(this, [rec](int v) { rec("onLevelChange(" + std::to_string(v) + ")"); });
        env.onResourcesChange.add(this, [rec] { rec("onResourcesChange"); });
        env.onPowerTimeChange.add(this, [rec](int v) { rec("onPowerTimeChange(" + std::to_string(v) + ")"); });
        env.onCharacterChange.add(this, [rec](Corvel::Info::Character* c) {
            rec("onCharacterChange(" + (c ? c->key : std::string("null")) + ")");
        });
        env.onClothChange.add(this, [rec](Corvel::Info::Clothes* c) {
            rec("onClothChange(" + (c ? c->key : std::string("null")) + ")");
        });
        env.onbuyDiamond.add(this, [rec](int v) { rec("onbuyDiamond(" + std::to_string(v) + ")"); });
        env.onbuyCash.add(this, [rec](int v) { rec("onbuyCash(" + std::to_string(v) + ")"); });
        env.onbuyPower.add(this, [rec] { rec("onbuyPower"); });
        env.onViedoInit.add(this, [rec](bool v) { rec(std::string("onViedoInit(") + (v ? "true" : "false") + ")"); });
        env.onViedoBonus.add(this, [rec] { rec("onViedoBonus"); });
        env.onVoiceChange.add(this, [rec](bool v) { rec(std::string("onVoiceChange(") + (v ? "true" : "false") + ")"); });
        if (ach) {
            ach_ = ach;
            ach->onAchievementComplete.add(this, [rec](Corvel::Info::Achievement* a) { rec("achieved(" + a->key + ")"); });
        }
        // Analytics hands back an id, which is kept for the destructor. An event buy with
        // parameters a=1 and b=2 becomes buy{a=1,b=2}; with hasParams set and an empty list it
        // becomes buy{}, which keeps it apart from a plain buy.
        sink_ = eng::Analytics::addSink([rec](const eng::AnalyticsEvent& e) {
            std::string s = e.name;
            if (e.hasParams) {
                s += "{";
                for (size_t i = 0; i < e.params.size(); ++i)
                    s += (i ? "," : "") + e.params[i].first + "=" + e.params[i].second;
                s += "}";
            }
            rec(s);
        });
    }
    // Mirrors the constructor: a new subscription there needs its removal here, or the event would
    // go on calling a handler that pushes into a destroyed object.
    ~Tape() {
        eng::Analytics::removeSink(sink_);
        env_.onHandleAction.remove(this);
        env_.onSceneUnlock.remove(this);
        env_.onItemChange.remove(this);
        env_.onBuy.remove(this);
        env_.onLevelChange.remove(this);
        env_.onResourcesChange.remove(this);
        env_.onPowerTimeChange.remove(this);
        env_.onCharacterChange.remove(this);
        env_.onClothChange.remove(this);
        env_.onbuyDiamond.remove(this);
        env_.onbuyCash.remove(this);
        env_.onbuyPower.remove(this);
        env_.onViedoInit.remove(this);
        env_.onViedoBonus.remove(this);
        env_.onVoiceChange.remove(this);
        if (ach_) ach_->onAchievementComplete.remove(this);
    }
    // The handlers hold the original's address, so a copy would record nothing, yet its destructor
    // would remove the original's sink.
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    std::vector<std::string> entries;

private:
    Corvel::Constant::MyEnvironment& env_;
    Corvel::Constant::MyAchievement* ach_ = nullptr;
    int sink_ = 0;
};
