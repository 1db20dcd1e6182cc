#pragma once
// A headless engine whose assets come from tests/framework/data, and a log capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "tests/support/Roots.h"

namespace fwtest {

inline std::filesystem::path DataRoot() { return std::filesystem::path(TD_SOURCE_ROOT) / "tests" / "framework" / "data"; }

class FrameworkFixture : public ::testing::Test {
protected:
    FrameworkFixture() : saved_(eng::Paths::assetRoot()) { eng::Paths::setAssetRoot(DataRoot()); }
    ~FrameworkFixture() override {
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
    }

    // The text of every captured line holding the fragment, in order.
    std::vector<std::string> Lines(const std::string& fragment = "") const {
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            if (l.text.find(fragment) != std::string::npos) out.push_back(l.text);
        return out;
    }

    std::filesystem::path saved_;
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    eng::LogCapture log;
};

}  // namespace fwtest
