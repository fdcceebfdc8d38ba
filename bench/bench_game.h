#pragma once
// A level of the compiled game (build/game) for the benchmarks: its archives' pictures and
// fonts, a sprite engine on the given device, the level loaded with a new game's score and
// lives, and the key table the farmer reads (Left 37, Right 39, Up 38, Space 32).
#include <array>
#include <filesystem>
#include <string>

#include "app/game_globals.h"
#include "app/screen_states.h"
#include "data/asdb.h"
#include "data/store_loader.h"
#include "level/game_level.h"
#include "level/score_lives.h"
#include "platform/font_store.h"
#include "platform/image_store.h"
#include "platform/render_device.h"

namespace pd::bench {

struct TBenchGame {
  // First of all, before the level is made: the game's values as at start-up, in play.
  struct TFreshGame {
    TFreshGame() {
      ResetGameGlobals();
      Game.ScreenState = Playing;
      Game.KeyCount = 4;
      Game.KeyCodes[0] = 37, Game.KeyCodes[1] = 39, Game.KeyCodes[2] = 38, Game.KeyCodes[3] = 32;
    }
  } Fresh;
  TImageStore Images;
  TFontStore Fonts;
  TASDb Archive{"Data/data.vda", opReadOnly};
  TSpriteEngine Engine;
  std::string Score = EncodeNumber(0), Lives = EncodeNumber(3);
  bool Complete = false, LifeLost = false;
  std::array<uint8_t, 256> Keys{};
  TGameLevel Level;

  // Call with the compiled game folder as the working directory.
  TBenchGame(TRenderDevice& device, int number)
      : Images(&device), Fonts(&device), Engine(&device.Canvas(), &Images),
        Level(Engine, TLevelLinks{Score, Lives, Complete, Fonts, &LifeLost, &Keys, nullptr}) {
    LoadImages(Archive, Images);
    LoadFonts(Archive, Fonts);
    Level.LoadLevel(number);
  }

  // One frame of play as the game runs it: sprites moved, the level's timers, then drawn.
  void Frame(TRenderDevice& device, float dt) {
    Engine.PurgeKilled();
    Engine.MoveAll(dt);
    Level.UpdateLevel(dt);
    device.Clear(0);
    device.BeginScene();
    Level.DrawLevel();
    device.EndScene();
    device.Present();
  }
};

// True when the compiled game folder is there; then it is the working directory until Leave.
inline bool EnterGameFolder(std::filesystem::path& previous) {
  const std::filesystem::path game = PD_GAME_DIR;
  if (!std::filesystem::exists(game / "Data/data.vda")) return false;
  previous = std::filesystem::current_path();
  std::filesystem::current_path(game);
  return true;
}

}  // namespace pd::bench
