#pragma once
// Engine log: tagged lines to stderr, a file in the data folder and any number of
// extra sinks (tests install one to read what was written). Thread-safe.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view tag, std::string_view text);
    static void warn(std::string_view tag, std::string_view text);
    static void error(std::string_view tag, std::string_view text);
    // Text from outside (HTTP bodies, host message arguments, file contents) can
    // neither start a line of its own in the log nor drive a terminal, nor flood it:
    // stderr and the file get clean() text; sinks get the text as written (the
    // game's own lines may hold line breaks), cut().
    static void write(LogLevel level, std::string_view tag, std::string_view text);

    // cut(): the text up to kMaxTextBytes, ended between characters, with a note of
    // how much was cut. clean(): cut, with line breaks and tabs shown as \n \r \t,
    // other control characters and bytes that are not UTF-8 as \xHH and C1 controls
    // as \uHHHH.
    static constexpr size_t kMaxTextBytes = 4096;
    static std::string cut(std::string_view text);
    static std::string clean(std::string_view text);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Mirrors every line into this file (appended); empty path closes it.
    static void openFile(const std::string& path);
    static void setStderr(bool on);
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace eng
