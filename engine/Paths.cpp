#include "engine/Paths.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace eng {
namespace {

struct PathState {
    std::mutex mutex;
    std::filesystem::path dataDir;
    std::filesystem::path assetRoot = "assets";
};

PathState& paths() {
    static PathState s;
    return s;
}

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / Paths::kGameFolder;
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / ".local" / "share" / Paths::kGameFolder;
}

}  // namespace

std::filesystem::path Paths::dataDir() {
    auto& s = paths();
    std::lock_guard lock(s.mutex);
    if (s.dataDir.empty()) s.dataDir = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(s.dataDir, ec);
    return s.dataDir;
}

void Paths::setDataDir(const std::filesystem::path& dir) {
    auto& s = paths();
    std::lock_guard lock(s.mutex);
    s.dataDir = dir;
}

std::filesystem::path Paths::assetRoot() {
    auto& s = paths();
    std::lock_guard lock(s.mutex);
    return s.assetRoot;
}

void Paths::setAssetRoot(const std::filesystem::path& dir) {
    auto& s = paths();
    std::lock_guard lock(s.mutex);
    s.assetRoot = dir;
}

std::filesystem::path Paths::confine(const std::filesystem::path& root, const std::string& relative) {
    if (relative.empty()) throw std::invalid_argument("empty resource path");
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos)
        throw std::invalid_argument("resource path \"" + relative + "\" holds a backslash or NUL");
    if (relative.front() == '/') throw std::invalid_argument("resource path \"" + relative + "\" is absolute");
    std::filesystem::path out = root;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string seg = relative.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..")
            throw std::invalid_argument("resource path \"" + relative +
                                        "\" leaves the asset root or has an empty segment");
        out /= seg;
        start = end + 1;
    }
    return out;
}

bool Paths::resolvesInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec1, ec2;
    const auto base = std::filesystem::weakly_canonical(root, ec1);
    const auto real = std::filesystem::weakly_canonical(file, ec2);
    if (ec1 || ec2) return false;
    const auto rel = real.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace eng
