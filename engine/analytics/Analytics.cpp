/*
 * Appends logged events as JSON lines to a file, when one is available, and hands them to the
 * registered sinks. Both logEvent() overloads build an AnalyticsEvent for dispatch(), which works
 * from one shared State guarded by its mutex. setFile() only changes the target; the next event
 * opens it. AnalyticsRecorder is a sink that registers in its constructor, unregisters in its
 * destructor and keeps its events under a mutex of its own.
 */
#include "engine/analytics/Analytics.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace eng {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::string> path;  // unset: the data folder's default
    std::ofstream out;
    std::string openPath;
    std::map<int, Analytics::Sink> sinks;
    int nextId = 1;
};

State& state() {
    // Left undestroyed, so events logged or recorders removed during static destruction still find
    // it.
    static State* s = new State();
    return *s;
}

std::string toJsonLine(const AnalyticsEvent& e) {
    // nlohmann's ordered_json keeps insertion order, so the keys stay as given.
    nlohmann::ordered_json j;
    j["event"] = e.name;
    // Tells an empty parameter list, written as {}, from none at all.
    if (e.hasParams) {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        // A repeated key keeps its first place but takes the last value, whereas param() returns
        // the first.
        for (const auto& [k, v] : e.params) p[k] = v;
        j["params"] = std::move(p);
    }
    // Indent -1 keeps the event on one line, and bytes that are not valid UTF-8 are replaced
    // instead of making dump() throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void dispatch(AnalyticsEvent e) {
    std::vector<Analytics::Sink> sinks;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.path) {
            const auto dir = Paths::dataDir();
            // An empty data folder is stored as an empty path, so the file stays off until
            // setFile() is called.
            s.path = dir.empty() ? std::string() : (dir / Analytics::kFileName).string();
        }
        if (!s.path->empty()) {
            if (s.openPath != *s.path) {
                s.out.close();
                s.out.clear();
                s.out.open(*s.path, std::ios::app);
                // Set even when the open failed, so the failure is logged once and not retried on
                // every event; setFile() clears it.
                s.openPath = *s.path;
                if (!s.out) Log::error("Analytics", "cannot open " + *s.path + "; events go to recorders only");
            }
            if (s.out) {
                s.out << toJsonLine(e) << '\n';
                s.out.flush();
            }
        }
        for (const auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Runs on copies after the lock is released, because a sink that logs an event or adds a sink
    // would otherwise lock the same mutex twice.
    for (const auto& sink : sinks) sink(e);
}

}  // namespace

const std::string* AnalyticsEvent::param(std::string_view key) const {
    for (const auto& [k, v] : params)
        if (k == key) return &v;
    return nullptr;
}

void Analytics::logEvent(std::string_view name) {
    dispatch(AnalyticsEvent{std::string(name), {}, false});
}

void Analytics::logEvent(std::string_view name, const Params& params) {
    dispatch(AnalyticsEvent{std::string(name), params, true});
}

void Analytics::setFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.path = path;
    s.out.close();
    s.out.clear();
    s.openPath.clear();
}

int Analytics::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Analytics::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

AnalyticsRecorder::AnalyticsRecorder() {
    id_ = Analytics::addSink([this](const AnalyticsEvent& e) {
        std::lock_guard lock(mutex_);
        events_.push_back(e);
    });
}

AnalyticsRecorder::~AnalyticsRecorder() {
    Analytics::removeSink(id_);
}

std::vector<AnalyticsEvent> AnalyticsRecorder::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> AnalyticsRecorder::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

size_t AnalyticsRecorder::count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& e : events_) n += e.name == name;
    return n;
}

void AnalyticsRecorder::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace eng
