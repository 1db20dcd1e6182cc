#pragma once
// A screen that can rule. It remembers the screen it took the rule from
// (Predecessor) and the one that took the rule from it (Usuper); both are weak,
// so two screens that swap the rule do not keep each other alive.
#include <any>
#include <memory>

#include "ui/roles/AbsUICharacter.h"
#include "ui/roles/AbsUIMinister.h"

class AbsUIEpic;

class AbsUIDominator : public AbsUICharacter {
public:
    std::shared_ptr<AbsUIMinister> minister;  // the overlay attached to it, or none

    virtual std::shared_ptr<AbsUIDominator> Predecessor() const { return predecessor_.lock(); }
    virtual void SetPredecessor(const std::shared_ptr<AbsUIDominator>& d) { predecessor_ = d; }
    virtual std::shared_ptr<AbsUIDominator> Usuper() const { return usuper_.lock(); }
    virtual void SetUsuper(const std::shared_ptr<AbsUIDominator>& d) { usuper_ = d; }

    // It takes the rule from usurped (none for the first ruler).
    virtual void Usurp(AbsUIEpic* epic, AbsUIDominator* usurped, const std::any& info) = 0;
    // It loses the rule to usurper.
    virtual void Usurped(AbsUIEpic* epic, AbsUIDominator* usurper, const std::any& info) = 0;
    // It takes the rule back from suppressed.
    virtual void Suppress(AbsUIEpic* epic, AbsUIDominator* suppressed, const std::any& info) = 0;
    // It is pushed back by suppresser.
    virtual void Suppressed(AbsUIEpic* epic, AbsUIDominator* suppresser, const std::any& info) = 0;
    // An overlay is attached to it.
    virtual void Assist(AbsUIEpic* epic, AbsUIMinister* minister, const std::any& info) = 0;
    // Its overlay is detached.
    virtual void Retire(AbsUIEpic* epic, AbsUIMinister* minister, const std::any& info) = 0;

private:
    std::weak_ptr<AbsUIDominator> predecessor_;
    std::weak_ptr<AbsUIDominator> usuper_;
};
