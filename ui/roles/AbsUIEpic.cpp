/*
 * Moves the rule between screens and attaches overlays, telling both sides of each change. The
 * overloads that take names resolve them through the two maps and end in the one that takes
 * pointers, where the work is done. Start fills the maps before the first Usurp, which depends on
 * them. The Predecessor links set by Usurp form the way back that Suppress follows.
 */
#include "ui/roles/AbsUIEpic.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "framework/Dev.h"

ENG_REGISTER(AbsUIEpic) {}

void AbsUIEpic::Start() {
    oppositions = GenOppositions();
    ministers = GenMinisters();
    Dominator originator = GenOriginator();
    if (!originator) {
        Dev::Log::D("AbsUIEpic \"" + gameObject()->name() + "\": no originator, no screen rules");
        return;
    }
    // The originator is looked up again by name, so it must also be in oppositions under that
    // name, or no screen takes the rule.
    Usurp(originator->Name());
}

AbsUIEpic::Dominator AbsUIEpic::FindDominator(const std::string& name) const {
    auto it = oppositions.find(name);
    return it == oppositions.end() ? nullptr : it->second;
}

AbsUIEpic::Minister AbsUIEpic::FindMinister(const std::string& name) const {
    auto it = ministers.find(name);
    return it == ministers.end() ? nullptr : it->second;
}

void AbsUIEpic::Usurp(const std::string& usurperName) { Usurp(usurperName, std::any{}); }

void AbsUIEpic::Usurp(const std::string& usurperName, const std::any& info) {
    Usurp(FindDominator(usurperName), potentate, info);
}

void AbsUIEpic::Usurp(const std::string& usurperName, const std::string& usurpedName, const std::any& info) {
    Dominator usurper = FindDominator(usurperName);
    // Without a name, the screen recorded when the usurper last took the rule is used; an unknown
    // usurper leaves both sides null, and nothing happens.
    Dominator usurped = !usurpedName.empty() ? FindDominator(usurpedName) : (usurper ? usurper->Predecessor() : nullptr);
    Usurp(usurper, usurped, info);
}

void AbsUIEpic::Usurp(const Dominator& usurper, const Dominator& usurped, const std::any& info) {
    // This also covers two nulls, and a ruling screen that usurps itself again gets no callbacks.
    if (usurper == usurped) return;
    if (usurper) Dev::Log::D("usurper.Name:" + usurper->Name());
    if (usurped) Dev::Log::D("usurped.Name:" + usurped->Name());
    if (!usurper) return;
    // The link is set before the callback, so the new screen can already read its Predecessor
    // there.
    usurper->SetPredecessor(usurped);
    usurper->Usurp(this, usurped.get(), info);
    if (usurped) {
        usurped->SetUsuper(usurper);
        usurped->Usurped(this, usurper.get(), info);
    }
    // This assignment must stay last: the shorter overloads pass potentate itself by reference as
    // usurped, so setting it earlier would turn usurped into the new screen.
    potentate = usurper;
}

void AbsUIEpic::Suppress() { Suppress(std::any{}); }

void AbsUIEpic::Suppress(const std::any& info) {
    if (!potentate) throw std::logic_error("AbsUIEpic: Suppress with no ruling screen");
    // A ruler without a living Predecessor gives a null suppresser, and the rule stays where it
    // is.
    Suppress(potentate->Predecessor(), potentate, info);
}

void AbsUIEpic::Suppress(const std::string& suppresserName, const std::any& info) {
    Suppress(FindDominator(suppresserName), potentate, info);
}

void AbsUIEpic::Suppress(const std::string& suppresserName, const std::string& suppressedName, const std::any& info) {
    Dominator suppresser = FindDominator(suppresserName);
    Dominator suppressed =
        !suppressedName.empty() ? FindDominator(suppressedName) : (suppresser ? suppresser->Predecessor() : nullptr);
    Suppress(suppresser, suppressed, info);
}

// The links are left as they are, so repeated calls walk back: if a second screen took the rule
// from the first and a third from the second, two calls return to the first.
void AbsUIEpic::Suppress(const Dominator& suppresser, const Dominator& suppressed, const std::any& info) {
    if (suppresser == suppressed) return;
    if (suppresser) Dev::Log::D("suppresser.Name:" + suppresser->Name());
    if (suppressed) Dev::Log::D("suppressed.Name:" + suppressed->Name());
    if (!suppresser) return;
    suppresser->Suppress(this, suppressed.get(), info);
    if (suppressed) suppressed->Suppressed(this, suppresser.get(), info);
    // It comes last for the same reason as in Usurp, since suppressed may be a reference to
    // potentate.
    potentate = suppresser;
}

void AbsUIEpic::Assist(const std::string& ministerName) { Assist(ministerName, std::any{}); }

void AbsUIEpic::Assist(const std::string& ministerName, const std::any& info) {
    Assist(potentate, FindMinister(ministerName), info);
}

void AbsUIEpic::Assist(const std::string& dominatorName, const std::string& ministerName, const std::any& info) {
    Assist(FindDominator(dominatorName), FindMinister(ministerName), info);
}

void AbsUIEpic::Assist(const Dominator& dominator, const Minister& m, const std::any& info) {
    minister = m;
    if (dominator) {
        dominator->Assist(this, m.get(), info);
        // The screen's own field changes after its callback, which can therefore still see the
        // overlay attached before.
        dominator->minister = m;
    }
    if (m) m->Assist(this, dominator.get(), info);
}

void AbsUIEpic::Retire(const std::string& ministerName) { Retire(ministerName, std::any{}); }

void AbsUIEpic::Retire(const std::string& ministerName, const std::any& info) {
    Retire(potentate, FindMinister(ministerName), info);
}

void AbsUIEpic::Retire(const std::string& dominatorName, const std::string& ministerName, const std::any& info) {
    Retire(FindDominator(dominatorName), FindMinister(ministerName), info);
}

void AbsUIEpic::Retire(const Dominator& dominator, const Minister& m, const std::any& info) {
    if (dominator) {
        // The overlay is taken from the screen, not from m, and saved before the field is cleared;
        // without a screen, lastMinister keeps its old value.
        lastMinister = dominator->minister;
        dominator->Retire(this, m.get(), info);
        dominator->minister = nullptr;
    }
    if (m) m->Retire(this, dominator.get(), info);
    minister = nullptr;
}
