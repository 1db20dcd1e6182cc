#pragma once
// The framework's logging channel. Everything goes to the engine log at its ordinary
// (info) level, errors included: D carries the direct caller's file, line and method,
// E writes the bare text. LogGUI puts text on the screen (Qv::Devs::DevText), DrawLine
// and DrawRay hand one line to the engine's debug drawing (eng::DebugDraw) for the
// current frame.
#include <concepts>
#include <exception>
#include <functional>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Math.h"

class Dev {
public:
    class Log {
    public:
        // "{message},\n File:{file}, Line:{line}, Method:{method}"; when that text cannot
        // be built, the message and the error as two entries.
        static void D(std::string_view message, std::source_location where = std::source_location::current());
        // A null text is an absent message: empty text.
        static void D(const char* message, std::source_location where = std::source_location::current());
        // Writes what the function returns, with no place; a failure writes the error instead.
        static void D(const std::function<std::string()>& message);

        // Any value with a text form (operator<<). A text form that throws is a failure
        // to build the text: what it wrote so far, then the error.
        template <typename T>
            requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_convertible_v<const T&, const char*> &&
                     !std::is_convertible_v<const T&, std::function<std::string()>>)
        static void D(const T& message, std::source_location where = std::source_location::current()) {
            std::ostringstream s;
            try {
                s << message;
            } catch (const std::exception& e) {
                WriteFailure(s.str(), e.what());
                return;
            } catch (...) {
                WriteFailure(s.str(), "unknown error");
                return;
            }
            D(std::string_view(s.str()), where);
        }

        // The bare text, at the ordinary level (not the engine's error level).
        static void E(std::string_view message);
        static void E(const char* message);
        // An error object: its text (what()).
        static void E(const std::exception& error);
        // The error in flight inside a catch block.
        static void E(const std::exception_ptr& error);

        template <typename T>
            requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_convertible_v<const T&, const char*> &&
                     !std::is_base_of_v<std::exception, T> && !std::is_same_v<T, std::exception_ptr>)
        static void E(const T& message) {
            std::ostringstream s;
            s << message;
            E(std::string_view(s.str()));
        }

        // The method's bare name from a compiler's function signature:
        // "void Qv::Foo::Bar(int) const" gives "Bar"; a lambda gives its enclosing function.
        static std::string MethodName(std::string_view signature);
        // The file name without its folders.
        static std::string FileName(std::string_view path);

    private:
        static void WriteFailure(std::string_view message, std::string_view error);
    };

    // Shows the text on the on-screen text of the scene object "_Dev" (found or made
    // again after a scene change). A failure, such as a null text, is written with E.
    static void LogGUI(std::string_view message);
    static void LogGUI(const char* message);
    template <typename T>
        requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_convertible_v<const T&, const char*>)
    static void LogGUI(const T& message) {
        std::ostringstream s;
        try {
            s << message;
        } catch (const std::exception& e) {
            Log::E(e);
            return;
        }
        LogGUI(std::string_view(s.str()));
    }

    // D, then LogGUI. The place written is this function's own, as D always takes
    // its direct caller's.
    static void LogAll(std::string_view message);

    // One debug line for the current frame, world-space points. The default colour
    // is white.
    static void DrawLine(const eng::Vector3& start, const eng::Vector3& end);
    static void DrawLine(const eng::Vector3& start, const eng::Vector3& end, const eng::Color& color);
    // From start along direction; the line is as long as the direction.
    static void DrawRay(const eng::Vector3& start, const eng::Vector3& direction, const eng::Color& color);

    // Name of the scene object that carries the on-screen text.
    static constexpr const char* DEV = "_Dev";

private:
    // The build's logging switches, all on; nothing tests them, every call writes.
    static constexpr bool DEBUG = true;
    static constexpr bool ERROR = true;
    static constexpr bool SHOW_TEXT = true;
};
