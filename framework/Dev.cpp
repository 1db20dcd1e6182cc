#include "framework/Dev.h"

#include <exception>

#include "engine/Log.h"

namespace {

constexpr const char* kTag = "Dev";

// The method alone: "void Foo::Bar(int)" gives "Bar".
std::string methodName(const char* function) {
    std::string f = function ? function : "";
    size_t paren = f.find('(');
    if (paren != std::string::npos) f.resize(paren);
    size_t space = f.rfind(' ');
    if (space != std::string::npos) f = f.substr(space + 1);
    size_t colon = f.rfind("::");
    if (colon != std::string::npos) f = f.substr(colon + 2);
    return f;
}

std::string fileName(const char* file) {
    std::string f = file ? file : "";
    size_t slash = f.find_last_of('/');
    return slash == std::string::npos ? f : f.substr(slash + 1);
}

}  // namespace

void Dev::Log::D(std::string_view message, std::source_location where) {
    try {
        std::string text(message);
        text += ",\n File:" + fileName(where.file_name()) + ", Line:" + std::to_string(where.line()) +
                ", Method:" + methodName(where.function_name());
        eng::Log::info(kTag, text);
    } catch (const std::exception& e) {
        eng::Log::info(kTag, message);
        eng::Log::info(kTag, e.what());
    }
}

void Dev::Log::D(const std::function<std::string()>& message) {
    try {
        eng::Log::info(kTag, message ? message() : std::string());
    } catch (const std::exception& e) {
        eng::Log::info(kTag, e.what());
    } catch (...) {
        eng::Log::info(kTag, "unknown error");
    }
}

void Dev::Log::E(std::string_view message) { eng::Log::info(kTag, message); }
