#pragma once
// Stopwatch tracing: one unnamed stopwatch and one per tag. Lines go through
// Dev::Log::D, so they carry the profiler's own place.
#include <map>
#include <memory>
#include <string>

#include "framework/devs/Stopwatch.h"

namespace Qv::Devs {

class Profiler {
public:
    // Replaces the unnamed stopwatch with a new, running one.
    static void StartTrace();
    // Stops the unnamed stopwatch and writes its total; nothing before the first start.
    static void StopTrace();
    // Resets and starts the tag's stopwatch, made on the first start of the tag.
    static void StartTrace(const std::string& tag);
    // Stops the tag's stopwatch and writes its total; nothing for a tag never started.
    static void StopTrace(const std::string& tag);

private:
    // Tags are never removed; the process makes few of them.
    inline static std::unique_ptr<Stopwatch> stopWatch;
    inline static std::map<std::string, Stopwatch> stopWatchs;
};

}  // namespace Qv::Devs
