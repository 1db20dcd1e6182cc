/*
 * Registers the component without fields and writes its transform's position back unchanged in
 * FixedUpdate.
 */
#include "framework/components/aaaaa.h"

#include "engine/Transform.h"

ENG_REGISTER(aaaaa) {}

void aaaaa::FixedUpdate() { transform()->setPosition(transform()->position()); }
