/*
 * Turns JSON text into values and values into short text for messages. ReadFile loads the bytes
 * and hands them to Parse, which runs NestingPastLimit first and reports failures as DataError.
 * Excerpt goes the other way: a recursive helper appends to one shared string until it outgrows
 * the limit, and Excerpt then trims it.
 */
#include "engine/DataJson.h"

#include <fstream>
#include <sstream>

namespace eng {
namespace {

// Levels shown by Excerpt before "..." stands for the rest.
constexpr int kExcerptDepth = 6;

void excerpt(const Json& v, std::string& out, size_t maxChars, int depth) {
    // Output may overshoot maxChars; that excess is how Excerpt knows to cut and add the dots.
    if (out.size() > maxChars) return;
    if (v.is_object() || v.is_array()) {
        const bool object = v.is_object();
        if (v.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        if (depth >= kExcerptDepth) {
            out += object ? "{...}" : "[...]";
            return;
        }
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= maxChars; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ":";
            excerpt(*it, out, maxChars, depth + 1);
        }
        out += object ? '}' : ']';
        return;
    }
    // The cut can split a UTF-8 character, which the replace handler substitutes instead of
    // throwing. The added quotes push the text past maxChars, so it is marked as shortened.
    if (v.is_string() && v.get_ref<const std::string&>().size() > maxChars) {
        // A long text is cut before it is escaped, not after.
        out += Json(v.get_ref<const std::string&>().substr(0, maxChars))
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<size_t> DataJson::NestingPastLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string and
            // brackets after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

Json DataJson::Parse(std::string_view text, const std::string& file) {
    if (const auto at = NestingPastLimit(text))
        throw DataError(file + ": nested deeper than " + std::to_string(kMaxDepth) + " levels (at byte " +
                        std::to_string(*at) + ")");
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw DataError(file + ": " + e.what());
    }
}

Json DataJson::ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the byte positions in error messages true to the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return Parse(s.str(), file.string());
}

std::string DataJson::Excerpt(const Json& value, size_t maxChars) {
    std::string out;
    excerpt(value, out, maxChars, 0);
    // With maxChars 80, a 95-byte text keeps 77 bytes plus the dots, 80 in all; a limit of 3 or
    // less leaves only the dots.
    if (out.size() > maxChars) out = out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
    return out;
}

}  // namespace eng
