#pragma once
// A screen role, found under its Name. Name is KeyName() until it is set (a C++
// constructor cannot ask the subclass for its key, so the first read does).
#include <optional>
#include <string>

class AbsUICharacter {
public:
    virtual ~AbsUICharacter() = default;

    virtual std::string Name() const { return name_ ? *name_ : KeyName(); }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    virtual std::string KeyName() const = 0;

private:
    std::optional<std::string> name_;
};
