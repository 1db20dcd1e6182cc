#pragma once
// A database file of its own in the test run's temporary data folder, removed
// (with its journal) before and after the test.
#include <filesystem>
#include <string>

#include "engine/Paths.h"

namespace sqltest {

class TempDb {
public:
    explicit TempDb(std::string name) : name(std::move(name)), path(eng::Paths::dataDir() / this->name) { Clean(); }
    ~TempDb() { Clean(); }
    TempDb(const TempDb&) = delete;
    TempDb& operator=(const TempDb&) = delete;

    std::string name;
    std::filesystem::path path;

private:
    void Clean() const {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::remove(path.string() + "-journal", ec);
    }
};

}  // namespace sqltest
