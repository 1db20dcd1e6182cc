#pragma once
// How a distance listener compares its distance with its threshold.
enum class DistanceType { LARGE_THAN = 0, LESS_THAN = 1, EQUAL = 2 };
