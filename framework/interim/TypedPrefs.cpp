/*
 * Hands out the installed preference store, or a lazily made in-memory one while the pointer is
 * null.
 */
#include "framework/interim/TypedPrefs.h"

namespace Qv::Interim {
namespace {
MemoryPrefs& memoryStore() {
    // Never deleted, so references stay valid through shutdown.
    static MemoryPrefs* store = new MemoryPrefs();
    return *store;
}
TypedPrefs* g_current = nullptr;
}  // namespace

TypedPrefs& TypedPrefs::Current() { return g_current ? *g_current : memoryStore(); }

void TypedPrefs::SetCurrent(TypedPrefs* store) { g_current = store; }

}  // namespace Qv::Interim
