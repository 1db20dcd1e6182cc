/*
 * Registers the component type with the engine, with an empty registration body.
 */
#include "rigging/TextureMeshMerger.h"

ENG_REGISTER(TextureMeshMerger) {}
