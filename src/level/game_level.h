#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_loader.h"
#include "objects/bonus_links.h"
#include "objects/monster_links.h"
#include "objects/play_links.h"
#include "objects/sprite_engine.h"

namespace pd {

class TActor;
class TCloud;
class TFontStore;
struct TImage;

// What the level reads and writes of its owner, the main window (or a test).
struct TLevelLinks {
  std::string& ScoreText;  // encoded (EncodeNumber)
  std::string& LivesText;
  bool& LevelComplete;
  const TFontStore& Fonts;
  bool* LifeLost = nullptr;                          // raised by the farmer
  const std::array<uint8_t, 256>* KeyDown = nullptr;  // the held keys, by virtual-key code
  std::function<void(std::string_view)> PlaySound;   // a named sound effect
};

// The player's start from the map's entry of kind -1.
struct TPlayerStart {
  float SpawnX = 0, SpawnY = 0;
  int SpawnZ = 0;
  int SpawnFacing = 0;  // negative faces left
};

// The difficulty as a row index of the game's tables: easy 0, medium 1, hard 2.
int DifficultyIndex();

// The one level object: turns a map into sprites, runs the level's timers and draws the level
// with its heads-up display. It does not decide when a level is won or lost. The farmer
// reaches the keys, the score and the lost-life signal through it, the bonuses their effects;
// the monsters reach the farmer, the monster count and the level-complete signal.
class TGameLevel : public TPlayLinks, public TMonsterLinks, public TBonusLinks, private TSpriteWatcher {
 public:
  static constexpr int LevelClouds = 4;
  static constexpr float BirdTimeBase = 15;

  TGameLevel(TSpriteEngine& engine, const TLevelLinks& links);
  ~TGameLevel();
  TGameLevel(const TGameLevel&) = delete;
  TGameLevel& operator=(const TGameLevel&) = delete;

  bool Active = false;
  TMapLoader Map;
  float BirdTime = 0;
  int CloudCount = 0;    // live clouds; each cloud counts itself
  int MonsterCount = 0;  // live monsters; each monster counts itself
  TPlayerStart PlayerStart;
  // The farmer of the loaded level, or none; the hearts show his health.
  TActor* Actor = nullptr;
  TSpriteEngine& Engine;
  const TImage* Background = nullptr;
  float SlowMonstersTime = 0, FastPlayerTime = 0, NoFireTime = 0, LongShotsTime = 0;
  // A collected bonus hides its icon while it flies there.
  bool ShowSlowMonsters = true, ShowFastPlayer = true, ShowNoFire = true, ShowLongShots = true,
       ShowHearts = true;
  // Sends a bonus bird carrying the given bonus kind across the level (SendBird unless a test
  // watches the schedule instead).
  std::function<void(int bonusKind)> LaunchBird;

  enum class TLoadResult { Loaded, Missing, Damaged };
  // Builds level `number` from ".\data\levelN.map". A missing map ends the game as if the last
  // level had been cleared (Missing). A map that exists but cannot be read or used builds
  // nothing and is reported as Damaged: the game must not take it for the end of the game.
  TLoadResult LoadLevel(int number);
  // Why the last load was Damaged (a file that ends early, a map that cannot be played).
  std::string DamageReason;
  // Kills every sprite but the cursor and frees them.
  void ClearLevel();
  // The bird schedule and the four bonus timers.
  void UpdateLevel(float dt);
  // Background, clouds, sprites and the heads-up display.
  void DrawLevel();

  // A drifting cloud with that image, counted in CloudCount.
  TCloud& AddCloud(std::string_view image);
  // The image of the level's clouds (map parameter 2), empty before a map is loaded.
  std::string CloudImage() const;
  int GetScore() const;
  int GetLives() const;

  // TPlayLinks: what the farmer asks of the game.
  bool ActionHeld(TAction action) const override;
  float NoFireLeft() const override { return NoFireTime; }
  void AddScore(int points) override;
  void RaiseLifeLost() override;
  void PlaySound(std::string_view name) override;
  void AddLives(int lives);

  // TBonusLinks: the bonuses' effects, by kind (bonus_apply.cpp).
  float PlayerHealth() const override;
  TBonusFlight CollectBonus(int kind, TActor& by, TPoint2 at, int w, int h) override;
  void ApplyBonus(int kind) override;
  // A bonus bird carrying a bonus of that kind enters the sky.
  void SendBird(int bonusKind);

  // TMonsterLinks: what the monsters ask of the game.
  TActor* Player() const override { return Actor; }
  void ChangeMonsterCount(int delta) override { MonsterCount += delta; }
  void RaiseLevelComplete() override { Links.LevelComplete = true; }

  static std::string MapFileName(int number);
  static std::string FruitImage(int kind);
  // Every picture a map asks for: its background, its clouds, its blocks' and fruit's images.
  static std::vector<std::string> ImageNames(const TMapLoader& map);
  // What keeps a map that was read whole from being played, or empty: fewer than three
  // parameters, or a first one (the monsters out at a time) that is not a whole number of at
  // least 1 (with none out, every monster would wait in the reserve and the level could never
  // be won).
  static std::string MapProblem(const TMapLoader& map);
  static bool MapUsable(const TMapLoader& map) { return MapProblem(map).empty(); }

 private:
  void CreateTiles();
  void CreateFruit();
  void CreateActor();
  void ForgetSprite(const TSprite& freed) override;
  void ReadMonsterEntries();
  void SetDifficultyValues();
  void DrawCentered(std::string_view text, float centerX, float y) const;
  void DrawBonusIcons() const;

  TLevelLinks Links;
};

}  // namespace pd
