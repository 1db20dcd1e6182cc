#pragma once
// A command that returns a value; it has no successor and cannot be chained.
#include <any>

namespace Qv::Commands {

class Commander;

template <typename T>
class AbsResultCommand {
public:
    virtual ~AbsResultCommand() = default;
    virtual T Execute(Commander* commander, const std::any& obj) = 0;

protected:
    AbsResultCommand() = default;
};

}  // namespace Qv::Commands
