/*
 * Reads and writes typed values as text in the global preference store. The typed readers build on
 * each other: ReadFile fetches the text, the TryRead methods parse it and log a failure, and the
 * plain Read methods put a default in place of a missing result.
 */
#include "persistence/FileUtils.h"

#include "engine/prefs/PrefStore.h"
#include "framework/Dev.h"

namespace {

void reportBad(std::string_view name, const std::string& text, const char* expected) {
    Dev::Log::E("FileUtils: key \"" + std::string(name) + "\" holds \"" + text + "\", not " + expected +
                "; read as absent");
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    // Never deleted, so it can still be used while other static objects are destroyed at exit.
    static FileUtils* instance = new FileUtils();  // kept for the process
    return *instance;
}

std::optional<std::string> FileUtils::ReadFile(std::string_view name) const {
    auto& store = eng::PrefStore::global();
    // The key is tested first, so a stored empty text is told apart from an absent key.
    if (!store.hasKey(name)) return std::nullopt;
    return store.getString(name);
}

std::optional<int> FileUtils::TryReadInt(std::string_view name) const {
    auto text = ReadFile(name);
    if (!text) return std::nullopt;
    auto v = eng::PrefText::parseInt(*text);
    if (!v) reportBad(name, *text, "a whole number");
    return v;
}

std::optional<float> FileUtils::TryReadFloat(std::string_view name) const {
    auto text = ReadFile(name);
    if (!text) return std::nullopt;
    auto v = eng::PrefText::parseFloat(*text);
    if (!v) reportBad(name, *text, "a number");
    return v;
}

std::optional<bool> FileUtils::TryReadBool(std::string_view name) const {
    auto text = ReadFile(name);
    if (!text) return std::nullopt;
    auto v = eng::PrefText::parseBool(*text);
    if (!v) reportBad(name, *text, "True or False");
    return v;
}

// A 0 here may be stored, absent or unreadable; TryReadInt tells a stored 0 from the other two.
int FileUtils::ReadInt(std::string_view name) const { return TryReadInt(name).value_or(0); }

float FileUtils::ReadFloat(std::string_view name) const { return TryReadFloat(name).value_or(0.0f); }

bool FileUtils::ReadBool(std::string_view name) const { return TryReadBool(name).value_or(false); }

void FileUtils::WriteText(std::string_view name, std::string_view text) const {
    eng::PrefStore::global().setString(name, text);
}

void FileUtils::WriteFile(std::string_view name, std::string_view info, bool overwrite) const {
    if (overwrite) WriteText(name, info);
}

void FileUtils::DeleteFile(std::string_view name) const { eng::PrefStore::global().deleteKey(name); }
