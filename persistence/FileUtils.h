#pragma once
// The game's key-value store: every persistent value of the game is one text under
// one key in the engine's preference store. Despite the names there are no files.
//
// Numbers are read in a culture-invariant form (see eng::PrefText). A stored text
// that does not parse where a number or truth value is expected counts as absent:
// the readers give 0 or false and log the key and the text, so one damaged value
// never stops the profile from loading.
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prefs/PrefText.h"

class FileUtils {
public:
    static FileUtils& getInstance();

    // The stored text, or nullopt when the key is absent.
    std::optional<std::string> ReadFile(std::string_view name) const;
    std::optional<std::string> readStreamingFile(std::string_view name) const { return ReadFile(name); }
    int ReadInt(std::string_view name) const;
    float ReadFloat(std::string_view name) const;
    bool ReadBool(std::string_view name) const;

    // nullopt when the key is absent or its text does not parse (logged).
    std::optional<int> TryReadInt(std::string_view name) const;
    std::optional<float> TryReadFloat(std::string_view name) const;
    std::optional<bool> TryReadBool(std::string_view name) const;

    // Stores the text form of info: whole numbers in decimal, "True"/"False",
    // floats as their shortest exact text, texts unchanged.
    template <typename T>
    void WriteFile(std::string_view name, const T& info) const {
        WriteText(name, TextOf(info));
    }
    // Stores info only when overwrite is true; otherwise does nothing at all.
    void WriteFile(std::string_view name, std::string_view info, bool overwrite) const;
    void DeleteFile(std::string_view name) const;

    const std::string _syspath = "Data";

private:
    FileUtils() = default;
    void WriteText(std::string_view name, std::string_view text) const;

    static std::string TextOf(bool v) { return eng::PrefText::formatBool(v); }
    static std::string TextOf(float v) { return eng::PrefText::formatFloat(v); }
    static std::string TextOf(double v) { return eng::PrefText::formatDouble(v); }
    static std::string TextOf(std::string_view v) { return std::string(v); }
    static std::string TextOf(const std::string& v) { return v; }
    static std::string TextOf(const char* v) {
        if (!v) throw std::invalid_argument("FileUtils::WriteFile: null text");
        return v;
    }
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    static std::string TextOf(T v) {
        return eng::PrefText::formatInt(static_cast<long long>(v));
    }
};
