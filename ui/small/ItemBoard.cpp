/*
 * Registers the board's sprite and count label as its fields.
 */
#include "ui/small/ItemBoard.h"

ENG_REGISTER(ItemBoard) {
    ENG_FIELD(s);
    ENG_FIELD(count);
}
