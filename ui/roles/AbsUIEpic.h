#pragma once
// Keeps one ruling screen (the potentate) and at most one attached overlay.
// Usurp moves the rule to another screen, Suppress gives it back, Assist and
// Retire attach and detach an overlay; both sides of every change are told.
// The name forms look the screens up by name and fall back to the ruling screen.
// At its first frame the epic makes its screens and overlays and hands the rule
// to the originator.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "ui/roles/AbsUIDominator.h"
#include "ui/roles/AbsUIMinister.h"

class AbsUIEpic : public eng::Component {
    ENG_OBJECT(AbsUIEpic, eng::Component)

    using Dominator = std::shared_ptr<AbsUIDominator>;
    using Minister = std::shared_ptr<AbsUIMinister>;

    Dominator potentate;
    Minister minister;      // the overlay attached last, or none
    Minister lastMinister;  // the overlay the last Retire took from its screen
    std::map<std::string, Dominator> oppositions;
    std::map<std::string, Minister> ministers;

    void Start() override;
    virtual Dominator GenOriginator() = 0;
    virtual std::map<std::string, Dominator> GenOppositions() = 0;
    virtual std::map<std::string, Minister> GenMinisters() = 0;

    virtual Dominator FindDominator(const std::string& name) const;
    virtual Minister FindMinister(const std::string& name) const;

    virtual void Usurp(const std::string& usurperName);
    virtual void Usurp(const std::string& usurperName, const std::any& info);
    // An empty usurpedName: the usurper's Predecessor.
    virtual void Usurp(const std::string& usurperName, const std::string& usurpedName, const std::any& info);
    virtual void Usurp(const Dominator& usurper, const Dominator& usurped, const std::any& info);

    // The ruling screen's Predecessor takes the rule back; needs a ruling screen.
    virtual void Suppress();
    virtual void Suppress(const std::any& info);
    virtual void Suppress(const std::string& suppresserName, const std::any& info);
    // An empty suppressedName: the suppresser's Predecessor.
    virtual void Suppress(const std::string& suppresserName, const std::string& suppressedName, const std::any& info);
    virtual void Suppress(const Dominator& suppresser, const Dominator& suppressed, const std::any& info);

    virtual void Assist(const std::string& ministerName);
    virtual void Assist(const std::string& ministerName, const std::any& info);
    virtual void Assist(const std::string& dominatorName, const std::string& ministerName, const std::any& info);
    virtual void Assist(const Dominator& dominator, const Minister& minister, const std::any& info);

    virtual void Retire(const std::string& ministerName);
    virtual void Retire(const std::string& ministerName, const std::any& info);
    virtual void Retire(const std::string& dominatorName, const std::string& ministerName, const std::any& info);
    virtual void Retire(const Dominator& dominator, const Minister& minister, const std::any& info);
};
