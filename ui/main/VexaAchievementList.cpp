/*
 * Registers the row counter; it starts at 0, so the first row gets 1.
 */
#include "ui/main/VexaAchievementList.h"

ENG_REGISTER(VexaAchievementList) { ENG_FIELD(num); }
