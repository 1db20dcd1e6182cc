/*
 * Registers the rows, the running row count and the list type.
 */
#include "ui/small/VexaRankList.h"

#include "ui/small/VexaRankItem.h"

ENG_REGISTER(VexaRankList) {
    ENG_FIELD(items);
    ENG_FIELD(n);
    ENG_FIELD(listType);
}
