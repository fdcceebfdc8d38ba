#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "particles/particle_manager.h"
#include "screens/online_settings.h"

namespace pd {

class TSprite;

// The game-wide variables every part of the game reads and writes. Kept together so that a
// test can put them back to their start values with ResetGameGlobals().
struct TGameGlobals {
  uint8_t ScreenState = 0;
  std::string PlayerName;
  std::string PlayerCountry;
  int LevelNumber = 0;
  uint8_t Difficulty = 0;    // 0 easy, 1 medium, 2 hard
  uint8_t HighScoreTab = 0;  // difficulty whose high-score table is shown
  int MusicVolume = 0;       // 0..250; FormCreate sets 250
  int EffectsVolume = 0;
  int PlayerCount = 0;
  int CurrentPlayer = 0;
  int KeyCount = 0;
  std::array<int, 21> KeyCodes{};
  std::array<int, 21> DefaultKeyCodes{};
  bool FullScreen = false;
  bool Antialias = false;
  std::unique_ptr<TXParticleManager> ParticleManager;  // made in FormCreate, freed in FormDestroy
  int StoryPage = 0;
  uint32_t LastTick = 0;  // tick count of the previous frame; 0 = no previous frame
  std::array<int, 3> LivesByDifficulty{3, 3, 3};
  TOnlineSettings Online;  // where scores are sent

  // The world's shared values, set by the level on every load and by its bonus timers.
  int MaxActiveMonsters = 0;
  int ActiveMonsters = 0;
  std::vector<TSprite*> ReserveMonsters;  // monsters waiting for a free slot
  float FireInterval = 0.3f;              // seconds between the player's shots
  float StunDuration = 5.0f;              // seconds a shot monster stays stunned
  int BirdIntervalRange = 15;             // a bonus bird comes 15 + Random(this) s apart
  float MonsterSpeedFactor = 1.0f;
  float PlayerSpeedFactor = 1.0f;
  float ShotLife = 0.6f;                  // seconds a player's shot flies
};

extern TGameGlobals Game;

inline void ResetGameGlobals() { Game = TGameGlobals{}; }

}  // namespace pd
