#pragma once
#include <array>
#include <string_view>

#include "platform/color.h"
#include "platform/geometry.h"

namespace pd {

// Where the heads-up display puts things. The X values centre the columns; particle effects
// for score and life changes start at the points themselves, and collected bonuses fly here.
inline constexpr TPoint2 HudLevelPoint{120, 570};
inline constexpr TPoint2 HudScorePoint{310, 570};
inline constexpr TPoint2 HudLivesPoint{510, 570};
inline constexpr float HudMonstersX = 680;
inline constexpr float HudCaptionY = 526, HudValueY = 558;
inline constexpr TColor HudTextTop = 0xFFFFFFFFu, HudTextBottom = 0xFF00FFFFu;

// Health hearts: the first at (20, 20), then every 30 px to the right.
inline constexpr float HudHeartX = 20, HudHeartY = 20, HudHeartStep = 30;

inline constexpr std::string_view HudFont = "tfont";
inline constexpr std::string_view HudHeartImage = "heart";

// Timed bonus icons at (0, y); their seconds left at (40, y + 30). The icons are the released
// bonuses' pictures: long shots, no fire, slow monsters, fast player.
inline constexpr std::array<std::string_view, 4> HudBonusIconImages{"bonus6b", "bonus14b", "bonus12b", "bonus11b"};
inline constexpr float HudBonusTextX = 40, HudBonusTextDY = 30;
inline constexpr float HudLongShotsY = 330, HudNoFireY = 375, HudSlowMonstersY = 420, HudFastPlayerY = 465;

}  // namespace pd
