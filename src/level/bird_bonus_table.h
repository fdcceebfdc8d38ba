#pragma once
#include <array>

namespace pd {

// The bonus a bird brings, by difficulty: one of 21 entries chosen at random. The harder the
// game, the more plain points and the fewer helpful bonuses.
inline constexpr int BirdBonusChoices = 21;
inline constexpr std::array<std::array<int, BirdBonusChoices>, 3> BirdBonusTable = {{
    {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 6, 6, 6, 11, 11, 11, 12, 12, 13, 13, 13},
    {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 6, 6, 1, 1, 11, 11, 12, 13, 13, 14, 14},
    {1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 6, 6, 6, 1, 11, 12, 13, 14, 14, 14},
}};

}  // namespace pd
