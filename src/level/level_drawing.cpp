// The level's drawing and its heads-up display.
#include <cstdio>

#include "app/game_globals.h"
#include "level/game_level.h"
#include "level/hud_layout.h"
#include "objects/actor.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"
#include "platform/canvas.h"
#include "platform/font_store.h"
#include "platform/image_store.h"
#include "platform/text_util.h"
#include "screens/languages.h"

namespace pd {
namespace {

// In the player's language, asked each frame: the language may change on the options screen.
std::string Caption(int i) {
  // TrNoop only marks the Russian keys; Tr translates them at each call. The call sites use index
  // 0 for level, 1 for score, 2 for lives and 3 for monsters.
  static constexpr std::string_view captions[4] = {TrNoop("Уровень"), TrNoop("Очки"), TrNoop("Жизни"),
                                                   TrNoop("Монстры")};
  return Tr(captions[i]);
}

// Pointers to members pair each bonus timer with its show flag, so one loop in DrawBonusIcons
// serves all four bonuses.
struct TBonusIcon {
  float TGameLevel::*Timer;
  bool TGameLevel::*Shown;
  std::string_view Image;
  float Y;
};

// Same order as HudBonusIconImages: long shots, no fire, slow monsters, fast player.
constexpr TBonusIcon BonusIcons[] = {
    {&TGameLevel::LongShotsTime, &TGameLevel::ShowLongShots, HudBonusIconImages[0], HudLongShotsY},
    {&TGameLevel::NoFireTime, &TGameLevel::ShowNoFire, HudBonusIconImages[1], HudNoFireY},
    {&TGameLevel::SlowMonstersTime, &TGameLevel::ShowSlowMonsters, HudBonusIconImages[2], HudSlowMonstersY},
    {&TGameLevel::FastPlayerTime, &TGameLevel::ShowFastPlayer, HudBonusIconImages[3], HudFastPlayerY},
};

// "#0.0": at least one integer digit and one decimal.
void FormatSeconds(float seconds, char (&out)[32]) { std::snprintf(out, sizeof out, "%.1f", double(seconds)); }

}  // namespace

void TGameLevel::DrawCentered(std::string_view text, float centerX, float y) const {
  const TFont& font = Links.Fonts.Get(HudFont);
  // Centres by starting half the text width left of centerX: text 40 px wide at 310 starts at 290.
  Engine.Canvas->DrawText(font, text, centerX - font.TextWidth(text) * 0.5f, y, HudTextTop, HudTextBottom,
                          fxBlend);
}

void TGameLevel::DrawLevel() {
  // Without an active level, a canvas or an image store, nothing is drawn, not even the HUD.
  if (!Active || !Engine.Canvas || !Engine.Images) return;
  TCanvas& canvas = *Engine.Canvas;
  if (Background) canvas.Draw(*Background, 0, 0, 0, fxNone);
  // Adds at most one cloud per frame until LevelClouds live clouds exist. With 2 live clouds, this
  // frame makes a third and the next frame a fourth.
  if (CloudCount < LevelClouds) AddCloud(CloudImage());
  // Sprites paint over the background, and the HUD is drawn afterwards so its text lies on top of
  // them.
  Engine.PaintAll();

  // One buffer is reused for each number shown.
  char number[32];
  std::snprintf(number, sizeof number, "%d", Game.LevelNumber);
  DrawCentered(Caption(0), HudLevelPoint.X, HudCaptionY);
  DrawCentered(number, HudLevelPoint.X, HudValueY);
  std::snprintf(number, sizeof number, "%d", GetScore());
  DrawCentered(Caption(1), HudScorePoint.X, HudCaptionY);
  DrawCentered(number, HudScorePoint.X, HudValueY);
  const int lives = GetLives();
  std::snprintf(number, sizeof number, "%d", lives);
  DrawCentered(Caption(2), HudLivesPoint.X, HudCaptionY);
  DrawCentered(number, HudLivesPoint.X, HudValueY);

  // The hearts show the player's health; there are none before the player exists.
  if (lives > 0 && ShowHearts && Actor) {
    const TImage& heart = Engine.Images->Get(HudHeartImage);
    // Hearts are drawn from the rightmost down. A health of 3 puts them at x 80, 50 and 20; a
    // health of zero or less draws none.
    for (int i = TruncI(Actor->Health) - 1; i >= 0; --i)
      canvas.Draw(heart, HudHeartX + HudHeartStep * float(i), HudHeartY, 0, fxBlend);
  }

  DrawBonusIcons();

  const int monsters = MonsterCount;
  std::snprintf(number, sizeof number, "%d", monsters);
  DrawCentered(Caption(3), HudMonstersX, HudCaptionY);
  DrawCentered(number, HudMonstersX, HudValueY);
}

void TGameLevel::DrawBonusIcons() const {
  TCanvas& canvas = *Engine.Canvas;
  for (const TBonusIcon& icon : BonusIcons) {
    const float timer = this->*icon.Timer;
    // The negated test also skips a NaN timer. A false Shown flag hides the icon while the
    // collected bonus flies to it.
    if (!(timer > 0) || !(this->*icon.Shown)) continue;
    canvas.Draw(Engine.Images->Get(icon.Image), 0, icon.Y, 0, fxBlend);
    // The countdown uses the first font in the store, not HudFont. Without that font, the icon
    // still shows but without its seconds.
    const TFont* font = Links.Fonts.At(0);
    if (!font) continue;
    char text[32];
    // One decimal is kept: 7.36 seconds is shown as "7.4".
    FormatSeconds(timer, text);
    canvas.DrawText(*font, text, HudBonusTextX, icon.Y + HudBonusTextDY, HudTextTop, HudTextBottom, fxBlend);
  }
}

}  // namespace pd
