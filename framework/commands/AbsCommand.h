#pragma once
// A step of a command chain. Execute does the work; a command that has finished
// (at once or later) calls OnExecuteEnd with the same commander and argument,
// which starts its successor. The argument is handed on unchanged along the chain.
#include <any>
#include <memory>

namespace Qv::Commands {

class Commander;

class AbsCommand {
public:
    virtual ~AbsCommand() = default;

    // Run after this one; empty at the end of a chain.
    std::shared_ptr<AbsCommand> nextCommand;

    virtual void Execute(Commander* commander, const std::any& obj) = 0;
    virtual void OnExecuteEnd(Commander* commander, const std::any& obj);

protected:
    AbsCommand() = default;
};

}  // namespace Qv::Commands
