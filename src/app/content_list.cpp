/*
 * Gathers the name of each picture, font, particle effect and sound or song file the game asks
 * for, into one TContentList. Each name is copied out of the constant tables of the code that uses
 * it, so the list follows those tables. Each list keeps the order it was filled in.
 */
#include "app/content_list.h"

#include "app/content_names.h"
#include "app/sound_table.h"
#include "level/hud_layout.h"
#include "objects/actor.h"
#include "objects/bonus.h"
#include "objects/bonus_cartridge.h"
#include "objects/bursts.h"
#include "objects/cursor.h"
#include "objects/enemy_kinds.h"
#include "objects/tile.h"

namespace pd {

TContentList RequiredContent() {
  TContentList c;
  // Copies each string_view into an owned std::string, so the list does not depend on the tables'
  // storage.
  auto add = [](std::vector<std::string>& to, std::string_view name) { to.emplace_back(name); };
  for (std::string_view name : {MenuBackdropImage, MenuForegroundImage, MenuCloudImage, LogoImage, LogoImageEnglish,
                                ParticleSheetImage, EndGameBackdropImage, EndGameForegroundImage, HudHeartImage,
                                CursorImage, SpringImage, SparkImage})
    add(c.Images, name);
  for (auto list : {HelpPageImages, StoryPageImages, HudBonusIconImages})
    for (std::string_view name : list) add(c.Images, name);
  for (std::string_view name : ActorImages) add(c.Images, name);
  for (std::string_view name : DroppedFruitImages) add(c.Images, name);
  for (std::string_view name : MonsterImages) add(c.Images, name);
  // Monster effects are particle records, so they go to Particles, not Images.
  for (std::string_view name : MonsterEffects) add(c.Particles, name);
  add(c.Images, BirdImage);
  // Each bonus kind adds two names: the prefix followed by the kind number, and that same name
  // with ReleasedSuffix appended.
  for (int kind : BonusKinds) {
    const std::string carried = std::string(BonusImagePrefix) + std::to_string(kind);
    add(c.Images, carried);
    add(c.Images, carried + std::string(ReleasedSuffix));
  }
  for (std::string_view name : {TitleFont, StoryFont, HudFont}) add(c.Fonts, name);
  add(c.Particles, LifeChangeEffect);
  add(c.Particles, ScoreChangeEffect);
  add(c.Particles, BonusGlowEffect);
  add(c.Particles, BonusArrivalEffect);
  for (const TSoundFile& sound : SoundFiles) add(c.Files, sound.File);
  for (std::string_view song : SongFiles) add(c.Files, song);
  return c;
}

}  // namespace pd
