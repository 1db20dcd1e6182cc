/*
 * The two moments of a run that a command's callback can be told.
 */
#pragma once
#include <cstdint>

enum class UICommandState : int32_t { OnStart = 0, OnFinished = 1 };
