#pragma once
// An overlay that can be attached to a ruling screen.
#include <any>
#include <memory>

#include "ui/roles/AbsUICharacter.h"

class AbsUIEpic;
class AbsUIDominator;

class AbsUIMinister : public AbsUICharacter {
public:
    // It is attached to the dominator.
    virtual void Assist(AbsUIEpic* epic, AbsUIDominator* dominator, const std::any& info) = 0;
    // It is detached from the dominator.
    virtual void Retire(AbsUIEpic* epic, AbsUIDominator* dominator, const std::any& info) = 0;
};
