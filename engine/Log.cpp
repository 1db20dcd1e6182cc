#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::ofstream file;
    bool toStderr = true;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

}  // namespace

void Log::info(std::string_view tag, std::string_view text) { write(LogLevel::Info, tag, text); }
void Log::warn(std::string_view tag, std::string_view text) { write(LogLevel::Warning, tag, text); }
void Log::error(std::string_view tag, std::string_view text) { write(LogLevel::Error, tag, text); }

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
    LogLine line{level, std::string(tag), std::string(text)};
    std::vector<Sink> sinks;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.toStderr) {
            std::fprintf(stderr, "[%s %s] %s\n", levelName(level), line.tag.c_str(), line.text.c_str());
        }
        if (s.file.is_open()) {
            s.file << '[' << levelName(level) << ' ' << line.tag << "] " << line.text << '\n';
            s.file.flush();
        }
        sinks.reserve(s.sinks.size());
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
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::setStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

LogCapture::LogCapture() {
    id_ = Log::addSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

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
