/*
 * Registers the flag and lowers it again on the next Update.
 */
#include "persistence/proto/testProto.h"

ENG_REGISTER(testProto) { ENG_FIELD(tt); }

void testProto::Update() {
    if (tt) tt = false;
}
