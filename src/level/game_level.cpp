/*
 * Loads a numbered level map into sprites and runs the level's timers. LoadLevel clears the
 * previous level and checks the map's parameters. It then creates clouds, tiles, fruit, the farmer
 * and the monsters, sets the difficulty values, and only then marks the level active; UpdateLevel
 * does nothing until then. Score and lives have no counters of their own: they live as encoded
 * text in the links and are decoded, changed and encoded again. ForgetSprite drops the level's
 * farmer pointer when handed that sprite.
 */
#include "level/game_level.h"

#include <charconv>

#include "app/game_globals.h"
#include "app/key_sets.h"
#include "app/random.h"
#include "level/bird_bonus_table.h"
#include "level/score_lives.h"
#include "objects/action_enemy.h"
#include "objects/actor.h"
#include "objects/cloud.h"
#include "objects/cursor.h"
#include "objects/enemy_kinds.h"
#include "objects/green_apple.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"
#include "platform/image_store.h"
#include "platform/paths.h"

namespace pd {
namespace {

constexpr int LastLevel = 20;
constexpr int ParamActiveMonsters = 0, ParamCloudImage = 2, RequiredParams = 3;
constexpr int PlayerEntryKind = -1;
constexpr float TileFrameRate = 4;
constexpr int FirstFruitKind = 1, LastFruitKind = 4;
constexpr float FruitJumpImpulse = 225;
constexpr int CloudSpreadX = 800;
constexpr int ActorMuzzleY = 45;  // the blaster's muzzle height in the farmer's pictures

// By difficulty: easy, medium, hard.
constexpr float FireIntervals[3] = {0.3f, 0.3f, 0.6f};
constexpr int BirdIntervalRanges[3] = {15, 20, 40};
constexpr float StunDurations[3] = {8, 7, 6};

// Speed factors and shot life while the bonus timers run.
constexpr float SlowMonsterFactor = 0.4f, FastPlayerFactor = 1.6f, NormalFactor = 1.0f;
constexpr float LongShotLife = 100, NormalShotLife = 0.6f;

// from_chars refuses a leading "+", leading spaces, trailing text and values beyond int, so "2x"
// and " 3" both fail; empty text fails as well.
bool ParseWhole(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Difficulties above 2 read as hard, so the three-entry tables below stay in range.
int DifficultyIndex() { return Game.Difficulty > 2 ? 2 : Game.Difficulty; }

TGameLevel::TGameLevel(TSpriteEngine& engine, const TLevelLinks& links) : Engine(engine), Links(links) {
  // The first bird comes after BirdTimeBase plus a random part within the current range;
  // UpdateLevel rearms it the same way.
  BirdTime = BirdTimeBase + float(Random(Game.BirdIntervalRange));
  // LaunchBird is a replaceable hook, and UpdateLevel calls it only when it is set.
  LaunchBird = [this](int bonusKind) { SendBird(bonusKind); };
  Engine.Watch(this);
}

TGameLevel::~TGameLevel() { Engine.Unwatch(this); }

void TGameLevel::ForgetSprite(const TSprite& freed) {
  // Later code then sees a null Actor; PlayerHealth reports 0 in that case.
  if (Actor == &freed) Actor = nullptr;
}

bool TGameLevel::ActionHeld(TAction action) const {
  return Links.KeyDown && ActionKeyHeld(*Links.KeyDown, Game, int(action));
}

// For example, a decoded score of 1500 plus 2000 is stored back as the encoding of 3500.
void TGameLevel::AddScore(int points) { Links.ScoreText = EncodeNumber(GetScore() + points); }

void TGameLevel::AddLives(int lives) { Links.LivesText = EncodeNumber(GetLives() + lives); }

void TGameLevel::RaiseLifeLost() {
  if (Links.LifeLost) *Links.LifeLost = true;
}

void TGameLevel::PlaySound(std::string_view name) {
  if (Links.PlaySound) Links.PlaySound(name);
}

std::string TGameLevel::MapFileName(int number) { return ".\\data\\level" + std::to_string(number) + ".map"; }

std::string TGameLevel::MapProblem(const TMapLoader& map) {
  // An empty result means the map is usable. A first parameter of "0" or "2x" is refused, so a map
  // never sets a monster limit below 1.
  if (map.Params.size() < size_t(RequiredParams))
    return "only " + std::to_string(map.Params.size()) + " parameters";
  int limit = 0;
  if (!ParseWhole(map.Params[ParamActiveMonsters], limit))
    return "the monsters out at a time \"" + map.Params[ParamActiveMonsters] + "\" are not a whole number";
  if (limit < 1) return "no monster may be out at a time";
  return {};
}

std::string TGameLevel::CloudImage() const {
  return Map.Params.size() > size_t(ParamCloudImage) ? Map.Params[ParamCloudImage] : std::string();
}

TCloud& TGameLevel::AddCloud(std::string_view image) { return Engine.Create<TCloud>(image, CloudCount); }

int TGameLevel::GetScore() const { return DecodeNumber(Links.ScoreText); }
int TGameLevel::GetLives() const { return DecodeNumber(Links.LivesText); }

TGameLevel::TLoadResult TGameLevel::LoadLevel(int number) {
  ClearLevel();
  ShowSlowMonsters = ShowFastPlayer = ShowNoFire = ShowLongShots = ShowHearts = true;
  MonsterCount = 0;

  const std::string name = MapFileName(number);
  // No map after the last one: the game ends as if the last level had been cleared. Clearing
  // first keeps a short file from inheriting the last map.
  Map.Clear();
  DamageReason.clear();
  if (!FileExists(name)) {
    Game.LevelNumber = LastLevel;
    Links.LevelComplete = true;
    return TLoadResult::Missing;
  }
  // A file that ends early is damaged, not a shorter level: what it lacks is not played.
  DamageReason = Map.Load(name) ? MapProblem(Map) : Map.Error;
  // Holds either the loader's error or MapProblem's reason; on a damaged map the map is cleared
  // again so no half-read data stays.
  if (!DamageReason.empty()) {
    Map.Clear();
    return TLoadResult::Damaged;
  }

  const TImageStore* images = Engine.Images;
  Background = images ? images->Find(Map.BackgroundName) : nullptr;
  const std::string clouds = CloudImage();
  while (CloudCount < LevelClouds) AddCloud(clouds).SetX(float(Random(CloudSpreadX)));

  // Tiles, fruit and the farmer come before the monster entries, and Actor must exist before its
  // spawn point is set below.
  CreateTiles();
  CreateFruit();
  CreateActor();

  Game.ReserveMonsters.clear();
  // The result can be ignored because MapProblem has already proved this parameter a whole number
  // of at least 1.
  ParseWhole(Map.Params[ParamActiveMonsters], Game.MaxActiveMonsters);
  Game.ActiveMonsters = 0;
  ReadMonsterEntries();
  // Without a player entry, PlayerStart keeps whatever it held before this load.
  Actor->SpawnX = PlayerStart.SpawnX;
  Actor->SpawnY = PlayerStart.SpawnY;
  Actor->SpawnZ = PlayerStart.SpawnZ;
  Actor->SpawnFacing = PlayerStart.SpawnFacing;
  Actor->Respawn();

  SetDifficultyValues();
  // Set last, so UpdateLevel ticks nothing while the level is being built.
  Active = true;
  return TLoadResult::Loaded;
}

std::string TGameLevel::FruitImage(int kind) { return "Fruit" + std::to_string(kind); }

std::vector<std::string> TGameLevel::ImageNames(const TMapLoader& map) {
  std::vector<std::string> names;
  if (!map.BackgroundName.empty()) names.push_back(map.BackgroundName);
  if (map.Params.size() > size_t(ParamCloudImage) && !map.Params[ParamCloudImage].empty())
    names.push_back(map.Params[ParamCloudImage]);
  for (const TBlockInfo& b : map.Blocks) names.push_back(b.ImageName);
  for (const TFruitInfo& f : map.Fruits)
    if (f.Kind >= FirstFruitKind && f.Kind <= LastFruitKind) names.push_back(FruitImage(f.Kind));
  return names;
}

void TGameLevel::CreateTiles() {
  // The list holds the file's first block at the highest index: walking down creates them in
  // file order.
  for (size_t k = Map.Blocks.size(); k-- > 0;) {
    const TBlockInfo& b = Map.Blocks[k];
    TTile& tile = Engine.Create<TTile>();
    // Decoration tiles get only their image and never collide.
    if (b.Kind == tkDecoration) {
      tile.SetImageName(b.ImageName);
      tile.Kind = tkDecoration;
    } else {
      tile.Kind = b.Kind;
      const TImage* image = Engine.Images ? Engine.Images->Find(b.ImageName) : nullptr;
      // Other kinds collide only when their image is found. Without it the tile is still placed,
      // but it gets no frame size and no collision.
      if (image) {
        if (b.Kind == tkSpring) {
          tile.SetImageName(b.ImageName);
        } else {
          // Plays every pattern of the image ping-pong at TileFrameRate; springs stay on a still
          // image.
          tile.SetAnimation(b.ImageName, 0, image->PatternCount, TileFrameRate, true, false, true, pmPingPong);
        }
        tile.SetTileWidth(tile.FrameWidth());
        tile.SetTileHeight(tile.FrameHeight());
        tile.CollideMode = cmRectangle;
        tile.CanCollide = true;
      }
    }
    tile.SetX(float(b.X));
    tile.SetY(float(b.Y));
    tile.SetZ(b.Z);
  }
}

void TGameLevel::CreateFruit() {
  for (size_t k = Map.Fruits.size(); k-- > 0;) {
    const TFruitInfo& f = Map.Fruits[k];
    if (f.Kind < FirstFruitKind || f.Kind > LastFruitKind) continue;
    TGreenApple::Make(Engine, FruitImage(f.Kind), float(f.X), float(f.Y), f.Z, FruitJumpImpulse, false);
  }
}

void TGameLevel::CreateActor() {
  Actor = &Engine.Create<TActor>(this);
  Actor->MuzzleY = ActorMuzzleY;
}

void TGameLevel::ReadMonsterEntries() {
  // Reverse file order, as the list is stored: the last monster of the file comes out first.
  // The player's entry gives his start. A kind outside 1..6 makes no monster and is not
  // counted, so that it cannot keep the level from being won.
  for (const TEnemyInfo& e : Map.Monsters) {
    if (e.Kind == PlayerEntryKind) {
      PlayerStart = {float(e.X), float(e.Y), e.Z, e.Step};
      continue;
    }
    if (!ValidMonsterKind(e.Kind & KindByteMask)) continue;
    Engine.Create<TActionEnemy>(this).SetUp(e);
  }
}

void TGameLevel::SetDifficultyValues() {
  const int d = DifficultyIndex();
  // On hard, index 2, this gives fire interval 0.6, bird range 40 and stun duration 6.
  Game.FireInterval = FireIntervals[d];
  Game.BirdIntervalRange = BirdIntervalRanges[d];
  Game.StunDuration = StunDurations[d];
}

void TGameLevel::ClearLevel() {
  Active = false;
  // The cursor sprite survives; every other sprite is killed, and then PurgeKilled runs once.
  for (int i = Engine.Count() - 1; i >= 0; --i) {
    TSprite* s = Engine.Sprite(i);
    if (s && s->ImageName != CursorImage) s->Kill();
  }
  Engine.PurgeKilled();
  Background = nullptr;
}

void TGameLevel::UpdateLevel(float dt) {
  if (!Active) return;
  BirdTime -= dt;
  if (BirdTime < 0) {
    // On medium, index 1, the next bird comes after BirdTimeBase plus Random(20).
    BirdTime = BirdTimeBase + float(Random(Game.BirdIntervalRange));
    // The difficulty picks the table row and a random column picks the bonus kind.
    const int kind = BirdBonusTable[size_t(DifficultyIndex())][size_t(Random(BirdBonusChoices))];
    if (LaunchBird) LaunchBird(kind);
  }
  // Each timer counts down only while positive. When it runs out it is pinned to 0 and its factor
  // is set back to normal once, so a timer at 0 leaves the factors alone.
  if (SlowMonstersTime > 0) {
    SlowMonstersTime -= dt;
    if (SlowMonstersTime > 0) {
      Game.MonsterSpeedFactor = SlowMonsterFactor;
    } else {
      SlowMonstersTime = 0;
      Game.MonsterSpeedFactor = NormalFactor;
    }
  }
  if (FastPlayerTime > 0) {
    FastPlayerTime -= dt;
    if (FastPlayerTime > 0) {
      Game.PlayerSpeedFactor = FastPlayerFactor;
    } else {
      FastPlayerTime = 0;
      Game.PlayerSpeedFactor = NormalFactor;
    }
  }
  // No factor belongs to this timer here; only the time runs down.
  if (NoFireTime > 0) {
    NoFireTime -= dt;
    if (NoFireTime <= 0) NoFireTime = 0;
  }
  if (LongShotsTime > 0) {
    LongShotsTime -= dt;
    if (LongShotsTime > 0) {
      Game.ShotLife = LongShotLife;
    } else {
      LongShotsTime = 0;
      Game.ShotLife = NormalShotLife;
    }
  }
}

}  // namespace pd
