#pragma once
// The analytics client: logs named events, with or without an ordered list of text
// parameters. Each event becomes one JSON line in Paths::dataDir()/"analytics.jsonl"
// ({"event": name, "params": {key: value, ...}} with keys in the caller's order) and
// is handed to every recorder, which is how tests read what was sent.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;  // in the order given
    bool hasParams = false;

    // The value under key, or nullptr.
    const std::string* param(std::string_view key) const;
};

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    static void logEvent(std::string_view name);
    static void logEvent(std::string_view name, const Params& params);

    // The file that events are appended to; empty turns the file off. Defaults to
    // the data folder's "analytics.jsonl" on first use.
    static void setFile(const std::string& path);
    static constexpr const char* kFileName = "analytics.jsonl";

    using Sink = std::function<void(const AnalyticsEvent&)>;
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Collects every event logged while it lives.
class AnalyticsRecorder {
public:
    AnalyticsRecorder();
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    std::vector<AnalyticsEvent> events() const;
    std::vector<std::string> names() const;
    size_t count(std::string_view name) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    int id_;
};

}  // namespace eng
