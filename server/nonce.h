#pragma once
#include <string>

namespace pd::scores {

// 128 random bits from the kernel as 32 lower-case hex digits. Throws when the kernel has none.
std::string MakeNonce();

}  // namespace pd::scores
