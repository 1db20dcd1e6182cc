#pragma once
// Where the game reads its assets and writes its saved data.
#include <filesystem>
#include <string>

namespace eng {

class Paths {
public:
    static constexpr const char* kGameFolder = "tumbledash";

    // $XDG_DATA_HOME/tumbledash, else ~/.local/share/tumbledash with the home from
    // $HOME or the password database; created on first use. Empty when the user has
    // no home: the caller then keeps its data in memory (the reason is logged once).
    static std::filesystem::path dataDir();
    // An empty dir forgets the folder: the next dataDir() looks it up again.
    static void setDataDir(const std::filesystem::path& dir);

    static std::filesystem::path assetRoot();
    static void setAssetRoot(const std::filesystem::path& dir);

    // Resolves a slash path below root. Refuses absolute paths, "..", empty
    // segments and backslashes: throws std::invalid_argument naming the path.
    static std::filesystem::path confine(const std::filesystem::path& root, const std::string& relative);
    // Whether `file`, with every symbolic link on its way followed, lies below root.
    static bool resolvesInside(const std::filesystem::path& root, const std::filesystem::path& file);
};

}  // namespace eng
