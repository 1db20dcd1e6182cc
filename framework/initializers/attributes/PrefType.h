#pragma once

namespace Qv::Initializers::Attributes {

// The typed preference entry a PrefInitAttribute reads.
enum class PrefType { String = 0, Integer = 1, Float = 2 };

}  // namespace Qv::Initializers::Attributes
