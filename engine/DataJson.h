#pragma once
// JSON from data files. Nesting deeper than kMaxDepth is refused by a scan of the
// text before the parser builds anything, so neither the parse nor a later walk,
// copy or dump of the value can run out of stack. (A parser callback could count
// the depth too, but it turns the parse into the slower filtering parser.)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TypeRegistry.h"

namespace eng {

class DataJson {
public:
    static constexpr int kMaxDepth = 256;

    // The byte at which `text` opens its (kMaxDepth + 1)th nested object or array,
    // if it does: the scan Parse makes, for JSON text from elsewhere.
    static std::optional<size_t> NestingPastLimit(std::string_view text);
    // Throws DataError naming `file` for bad text or nesting past kMaxDepth.
    static Json Parse(std::string_view text, const std::string& file);
    // Reads and parses a file; a missing file is a DataError naming it.
    static Json ReadFile(const std::filesystem::path& file);

    // At most about `maxChars` of the value's text, built without walking more than a
    // few levels down: for messages about values of any size or depth.
    static std::string Excerpt(const Json& value, size_t maxChars = 80);
};

}  // namespace eng
