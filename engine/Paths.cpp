#include "engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"

namespace eng {
namespace {

struct PathState {
    std::mutex mutex;
    std::filesystem::path dataDir;
    bool resolved = false;  // dataDir was set or looked up (it may be empty: no data folder)
    bool creationReported = false;
    std::filesystem::path assetRoot = "assets";
};

PathState& paths() {
    static PathState s;
    return s;
}

// The home folder the password database gives the user; empty when it gives none.
std::filesystem::path passwordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || found->pw_dir[0] != '/') return {};
    return found->pw_dir;
}

// $XDG_DATA_HOME, else $HOME/.local/share, else the password database's home. Never
// a shared folder such as /tmp, where anyone could read or replace the profile:
// with no home at all there is no data folder.
std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / Paths::kGameFolder;
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home == '/' ? std::filesystem::path(home) : passwordHome();
    if (base.empty()) {
        Log::error("Paths",
                   "no data folder: XDG_DATA_HOME and HOME are unset and the password database gives no home; "
                   "nothing is saved in this run (use --data-dir DIR)");
        return {};
    }
    return base / ".local" / "share" / Paths::kGameFolder;
}

}  // namespace

std::filesystem::path Paths::dataDir() {
    auto& s = paths();
    std::lock_guard lock(s.mutex);
    if (!s.resolved) {
        s.dataDir = defaultDataDir();
        s.resolved = true;
    }
    if (s.dataDir.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(s.dataDir, ec);
    if (ec && !s.creationReported) {
        s.creationReported = true;
        Log::error("Paths", "cannot make the data folder " + s.dataDir.string() + ": " + ec.message());
    }
    return s.dataDir;
}

void Paths::setDataDir(const std::filesystem::path& dir) {
    auto& s = paths();
    std::lock_guard lock(s.mutex);
    s.dataDir = dir;
    s.resolved = !dir.empty();
    s.creationReported = false;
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
    // By name, not through links: what a data file names must stay below the root,
    // while links that the installed tree itself holds (a test tree pointing into the
    // shipped assets, a packaged install) are followed as they are.
    auto base = std::filesystem::absolute(root).lexically_normal();
    if (base.filename().empty()) base = base.parent_path();
    const auto real = std::filesystem::absolute(file).lexically_normal();
    const auto rel = real.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace eng
