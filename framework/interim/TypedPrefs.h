#pragma once
// Stand-in for the engine's typed preference store until it lands: the integer
// entries the framework writes directly (tutorial marks). The process-wide store
// is an in-memory table unless another is installed.
#include <map>
#include <string>

namespace Qv::Interim {

class TypedPrefs {
public:
    virtual ~TypedPrefs() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;

    static TypedPrefs& Current();
    // Installs another store (a test's); null puts the in-memory one back.
    static void SetCurrent(TypedPrefs* store);
};

class MemoryPrefs : public TypedPrefs {
public:
    bool HasKey(const std::string& key) const override { return ints_.count(key) != 0; }
    int GetInt(const std::string& key, int fallback) const override {
        auto it = ints_.find(key);
        return it == ints_.end() ? fallback : it->second;
    }
    void SetInt(const std::string& key, int value) override { ints_[key] = value; }
    void Clear() { ints_.clear(); }

private:
    std::map<std::string, int> ints_;
};

}  // namespace Qv::Interim
