/*
 * Registers both fields by name and marks the type serialisable.
 */
#include "persistence/tables/TimeStampInfo.h"

#include "persistence/json/BinarySerializer.h"

ENG_REGISTER(TimeStampInfo) {
    ENG_FIELD(label);
    ENG_FIELD(time);
}
QV_SERIALIZABLE(TimeStampInfo)
