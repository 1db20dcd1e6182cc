/*
 * Builds the text of log entries and writes them all to the engine log at info level under one
 * tag. The place in an entry comes from the caller's source location, whose path and signature are
 * cut down to a bare file and method name. Overloads for null pointers, exceptions and functions
 * reduce their argument to plain text first, and standard exceptions raised while building an
 * entry are logged instead of passed on.
 */
#include "framework/Dev.h"

#include "engine/Log.h"

namespace {

constexpr const char* kDevTag = "Dev";

// Letters are left out on purpose, so "operator bool" does not count as a symbol; the quote is
// there for literal operators.
bool isOperatorChar(char c) {
    return std::string_view("+-*/%^&|~!=<>,()[] ").find(c) != std::string_view::npos || c == '"';
}

}  // namespace

// The cuts run from the outside in, each relying on the one before. "int ns::Foo<A>::Get<B>(int)
// [with B = char]" loses its suffix, then "(int)", then "<B>", and the last name left is "Get".
std::string Dev::Log::MethodName(std::string_view signature) {
    std::string s(signature);
    // Template arguments spelled after the signature: "[with T = int]".
    if (auto with = s.find(" [with "); with != std::string::npos) s.resize(with);
    // A lambda reports the function it stands in.
    for (const char* marker : {"::<lambda", "::(anonymous class)", "::(lambda"})
        if (auto at = s.find(marker); at != std::string::npos) s.resize(at);
    // Replaced before parentheses are matched, or a signature without parameters would have this
    // pair taken for its parameter list.
    for (const char* anon : {"(anonymous namespace)", "{anonymous}"})
        for (size_t at; (at = s.find(anon)) != std::string::npos;) s.replace(at, std::string_view(anon).size(), "anon");

    // The parameter list: the last ')' and its matching '('.
    size_t close = s.rfind(')');
    if (close != std::string::npos) {
        int depth = 0;
        // Matching backwards copes with nested parentheses: in "void Run(void (*)(int))" the depth
        // returns to 0 only at the one after Run. Just the last group goes, so "operator()(int)"
        // keeps its "operator()".
        for (size_t i = close + 1; i-- > 0;) {
            if (s[i] == ')') ++depth;
            if (s[i] == '(' && --depth == 0) {
                s.resize(i);
                break;
            }
        }
    }
    // Operators keep their symbol: "operator==", "operator()".
    if (auto op = s.rfind("operator"); op != std::string::npos && (op == 0 || s[op - 1] == ':' || s[op - 1] == ' ')) {
        // Done ahead of the bracket steps below, which would count the '>' of "operator>" as a
        // template bracket.
        std::string rest = s.substr(op + 8);
        bool symbolic = !rest.empty();
        for (char c : rest) symbolic = symbolic && isOperatorChar(c);
        if (symbolic) {
            while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
            return "operator" + rest;
        }
    }
    // Trailing template arguments: "Bar<T>" gives "Bar".
    if (!s.empty() && s.back() == '>') {
        int depth = 0;
        // Nested arguments go as one: "Map<Pair<A, B>>" becomes "Map".
        for (size_t i = s.size(); i-- > 0;) {
            if (s[i] == '>') ++depth;
            if (s[i] == '<' && --depth == 0) {
                s.resize(i);
                break;
            }
        }
    }
    // The last name: after the last "::" or blank outside template brackets.
    int depth = 0;
    for (size_t i = s.size(); i-- > 0;) {
        char c = s[i];
        if (c == '>') ++depth;
        if (c == '<') --depth;
        if (depth == 0 && (c == ' ' || c == ':')) return s.substr(i + 1);
    }
    // No separator, as in a bare "main": the whole text is the name.
    return s;
}

std::string Dev::Log::FileName(std::string_view path) {
    // Both slash kinds count, whichever comes last; a path with neither comes back whole.
    size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void Dev::Log::WriteFailure(std::string_view message, std::string_view error) {
    eng::Log::info(kDevTag, message);
    eng::Log::info(kDevTag, error);
}

void Dev::Log::D(std::string_view message, std::source_location where) {
    try {
        // A null or empty name gives "?". The null test has to come first, as the second test
        // reads a character.
        std::string file = where.file_name() && *where.file_name() ? FileName(where.file_name()) : "?";
        std::string method = where.function_name() && *where.function_name() ? MethodName(where.function_name()) : "?";
        std::string text(message);
        text += ",\n File:" + file + ", Line:" + std::to_string(where.line()) + ", Method:" + method;
        eng::Log::info(kDevTag, text);
    } catch (const std::exception& e) {
        WriteFailure(message, e.what());
    }
}

void Dev::Log::D(const char* message, std::source_location where) {
    // A string_view cannot be built from null, hence the empty text. The place is passed on, or
    // the entry would name this overload as the caller.
    D(std::string_view(message ? message : ""), where);
}

void Dev::Log::D(const std::function<std::string()>& message) {
    try {
        // An empty function logs empty text instead of throwing. The call is inside the try, so a
        // failing function does not reach the caller.
        eng::Log::info(kDevTag, message ? message() : std::string());
    } catch (const std::exception& e) {
        eng::Log::info(kDevTag, e.what());
    } catch (...) {
        eng::Log::info(kDevTag, "unknown error");
    }
}

void Dev::Log::E(std::string_view message) {
    eng::Log::info(kDevTag, message);
}

void Dev::Log::E(const char* message) { E(std::string_view(message ? message : "")); }

void Dev::Log::E(const std::exception& error) { E(std::string_view(error.what())); }

void Dev::Log::E(const std::exception_ptr& error) {
    // Rethrowing is the only way to read the stored error, and rethrowing a null pointer is
    // undefined, so null is turned into empty text first.
    if (!error) return E(std::string_view());
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        E(e);
    } catch (...) {
        E(std::string_view("unknown error"));
    }
}

void Dev::LogAll(std::string_view message) {
    // The log entry goes first, so the message is kept even when no on-screen text can be had.
    Log::D(message);
    LogGUI(message);
}
