/*
 * Times stretches of code with stopwatches held in static members, so a start and its stop may sit
 * in different functions. The unnamed stopwatch and the tagged ones run independently.
 */
#include "framework/devs/Profiler.h"

#include "framework/Dev.h"

namespace Qv::Devs {

void Profiler::StartTrace() {
    Dev::Log::D("StartTrace....................................");
    stopWatch = std::make_unique<Stopwatch>();
    stopWatch->Reset();
    stopWatch->Start();
}

void Profiler::StopTrace() {
    if (!stopWatch) return;
    stopWatch->Stop();
    Dev::Log::D("StopTrace....................................Total Use:" + std::to_string(stopWatch->ElapsedMilliseconds()) +
                "ms");
}

void Profiler::StartTrace(const std::string& tag) {
    Dev::Log::D(tag + " StartTrace....................................");
    // operator[] makes the entry on a tag's first start; later starts reuse it, and Reset drops
    // the earlier time.
    Stopwatch& w = stopWatchs[tag];
    w.Reset();
    w.Start();
}

void Profiler::StopTrace(const std::string& tag) {
    auto it = stopWatchs.find(tag);
    if (it == stopWatchs.end()) return;
    it->second.Stop();
    Dev::Log::D(tag + " StopTrace....................................Total Use:" +
                std::to_string(it->second.ElapsedMilliseconds()) + "ms");
}

}  // namespace Qv::Devs
