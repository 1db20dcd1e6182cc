#pragma once
// The framework's logging channel. D carries the direct caller's place, E the bare text.
#include <functional>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>

class Dev {
public:
    class Log {
    public:
        static void D(std::string_view message, std::source_location where = std::source_location::current());
        // Writes what the function returns, with no place; a failure writes the error instead.
        static void D(const std::function<std::string()>& message);
        static void E(std::string_view message);

        // Any streamable value.
        template <typename T>
        static void D(const T& message, std::source_location where = std::source_location::current())
            requires(!std::is_convertible_v<const T&, std::string_view> &&
                     !std::is_convertible_v<const T&, std::function<std::string()>>)
        {
            std::ostringstream s;
            s << message;
            D(std::string_view(s.str()), where);
        }
    };
};
