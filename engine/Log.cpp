/*
 * Turns each tagged message into a printed line and a record for the registered sinks. The three
 * level functions go through write, which prints an escaped form under the mutex, copies the sinks
 * and calls them once the lock is released. Sinks, file and stderr switch live in one shared state
 * behind that mutex. LogCapture is itself a sink: it registers on construction and removes itself
 * on destruction.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    // Ids only go up, so removing an id a second time cannot hit a newer sink.
    int nextId = 1;
    std::ofstream file;
    bool toStderr = true;
};

// Built on first use, so code running during static initialisation can log too.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

// Length of the UTF-8 sequence that starts at s[i], or 0 when none does.
size_t utf8Length(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xe2 >> 4 is 0xe, so 3 bytes. A continuation
    // byte such as 0x80 matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // A sequence running past the end counts as none, which keeps the loop below inside the text.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
    return n;
}

}  // namespace

std::string Log::cut(std::string_view text) {
    size_t i = 0;
    // The limit is tested where a character starts, so the last one may overrun it: 3 bytes
    // starting at 4095 end at 4098.
    while (i < text.size() && i < kMaxTextBytes) {
        const size_t n = utf8Length(text, i);
        i += n == 0 ? 1 : n;
    }
    if (i >= text.size()) return std::string(text);
    return std::string(text.substr(0, i)) + " [" + std::to_string(text.size() - i) + " more bytes cut]";
}

std::string Log::clean(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), kMaxTextBytes) + 16);
    size_t i = 0;
    char hex[8];
    // Here the limit counts escaped output, while the note at the end counts input. Bytes of 0x01
    // grow to 4 characters each, so 1024 of them fill the 4096.
    while (i < text.size() && out.size() < kMaxTextBytes) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = utf8Length(text, i);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f || n == 0) {
            // Other controls (escape sequences included) and bytes that are no UTF-8.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else if (n == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            // C1 controls, which some terminals take as escape sequences too.
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
            out += hex;
        } else {
            out.append(text.substr(i, n));
        }
        i += n == 0 ? 1 : n;
    }
    if (i < text.size()) out += " [" + std::to_string(text.size() - i) + " more bytes cut]";
    return out;
}

void Log::info(std::string_view tag, std::string_view text) {
    write(LogLevel::Info, tag, text);
}
void Log::warn(std::string_view tag, std::string_view text) {
    write(LogLevel::Warning, tag, text);
}
void Log::error(std::string_view tag, std::string_view text) {
    write(LogLevel::Error, tag, text);
}

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
    LogLine line{level, cut(tag), cut(text)};
    std::vector<Sink> sinks;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.toStderr || s.file.is_open()) {
            // Works from the original text, not from the copy in line, so the count of cut bytes
            // refers to the whole message.
            const std::string shown = std::string("[") + levelName(level) + " " + clean(tag) + "] " + clean(text);
            if (s.toStderr) std::fprintf(stderr, "%s\n", shown.c_str());
            if (s.file.is_open()) {
                s.file << shown << '\n';
                s.file.flush();
            }
        }
        sinks.reserve(s.sinks.size());
        // A sink added by another sink during the loop below gets only later lines.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so that one may log or remove itself.
    for (auto& sink : sinks) sink(line);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::openFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // An ofstream that is already open refuses another open, so the old file is closed first. If
    // the new one fails to open, write skips the file.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::setStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at its address.
    id_ = Log::addSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(id_);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts lines, not occurrences, and looks at the text only, not the tag.
size_t LogCapture::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace eng
