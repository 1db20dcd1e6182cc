/*
 * Keeps one process-wide counter that starts at zero and counts up.
 */
#include "engine/ChangeClock.h"

namespace eng::ChangeClock {
namespace {
uint64_t g_clock = 0;
}

uint64_t Now() {
    return g_clock;
}

uint64_t Advance() {
    return ++g_clock;
}

}  // namespace eng::ChangeClock
