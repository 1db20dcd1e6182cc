/*
 * Click has an empty body, so a call plays nothing.
 */
#include "ui/common/UiSound.h"

void UiSound::Click() {}
