// pdbot: plays a level headless through the same keys a person presses, and says whether it
// cleared it. With --record it writes the keys it pressed as a pdsnap key script: played with
// the same seed and difficulty, the script repeats the game exactly.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "app/random.h"
#include "level/game_level.h"
#include "objects/actor.h"
#include "pdbot/bot_player.h"
#include "pdsnap/snap_host.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* DifficultyNames[3] = {"easy", "medium", "hard"};

struct TBotOptions {
  int Level = 1;
  int Difficulty = 0;
  unsigned Seed = 1;
  std::string Record;
  std::string GameDir;
  double Dt = 0.005;
  double MaxSeconds = 600;
};

const char* Usage() {
  return "usage: pdbot --level L --difficulty easy|medium|hard [--seed S] [--record FILE]\n"
         "             [--game DIR] [--max-seconds T]\n";
}

bool Parse(int argc, char** argv, TBotOptions& o) {
  bool level = false, difficulty = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    const char* value = argv[i + 1];
    char* end = nullptr;
    if (arg == "--level") {
      o.Level = int(std::strtol(value, &end, 10));
      level = *end == 0 && o.Level >= 1 && o.Level <= 20;
    } else if (arg == "--difficulty") {
      o.Difficulty = pdsnap::DifficultyByName(value);
      difficulty = o.Difficulty >= 0;
    } else if (arg == "--seed") {
      o.Seed = unsigned(std::strtoul(value, &end, 10));
      if (*end) return false;
    } else if (arg == "--record") {
      o.Record = value;
    } else if (arg == "--game") {
      o.GameDir = value;
    } else if (arg == "--max-seconds") {
      o.MaxSeconds = std::strtod(value, &end);
      if (*end || !(o.MaxSeconds > 0)) return false;
    } else {
      return false;
    }
  }
  return level && difficulty && argc % 2 == 1;
}

// Presses and releases the farmer's bound keys as a person would, and writes each change.
class TKeyboard {
 public:
  TKeyboard(pd::TForm1& form, std::FILE* record) : Form(form), Record(record) {}
  void Set(const pdbot::TBotKeys& keys, int frame) {
    const bool want[4] = {keys.Left, keys.Right, keys.Jump, keys.Fire};
    for (int action = 0; action < 4; ++action) {
      if (want[action] == Held[action]) continue;
      Held[action] = want[action];
      const int code = pd::Game.KeyCodes[size_t(action)];
      if (want[action]) Form.OnKeyDown(uint8_t(code), 0);
      else Form.OnKeyUp(uint8_t(code), 0);
      if (Record) std::fprintf(Record, "%d key %s %d\n", frame, want[action] ? "down" : "up", code);
    }
  }

 private:
  pd::TForm1& Form;
  std::FILE* Record;
  bool Held[4] = {};
};

}  // namespace

int main(int argc, char** argv) {
  TBotOptions options;
  if (!Parse(argc, argv, options)) {
    std::fputs(Usage(), stderr);
    return 2;
  }
  std::error_code ec;
  const std::string record = options.Record.empty() ? "" : fs::absolute(options.Record, ec).string();
  const fs::path game = options.GameDir.empty()
                            ? fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "game"
                            : fs::path(options.GameDir);
  fs::current_path(game, ec);
  if (ec) {
    std::fprintf(stderr, "pdbot: cannot enter the game folder %s\n", game.c_str());
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  // The same start as pdsnap's, so that its replay of the recorded keys is this very game.
  pd::Randomize(options.Seed);
  pdsnap::TSnapHost host;
  if (!host.Open()) {
    std::fprintf(stderr, "pdbot: cannot open a window: %s\n", host.Error.c_str());
    return 2;
  }
  std::FILE* out = nullptr;
  if (!record.empty() && !(out = std::fopen(record.c_str(), "w"))) {
    std::fprintf(stderr, "pdbot: cannot write %s\n", record.c_str());
    return 2;
  }
  const char* difficulty = DifficultyNames[options.Difficulty];
  if (out)
    std::fprintf(out, "# pdbot --level %d --difficulty %s --seed %u: replay with pdsnap --state 11 --level %d "
                      "--difficulty %s --seed %u --dt %g\n",
                 options.Level, difficulty, options.Seed, options.Level, difficulty, options.Seed, options.Dt);
  int status = 1;
  {
    pd::TForm1 form(host);
    if (host.Terminated()) {
      std::fprintf(stderr, "pdbot: the game did not start\n");
      return 2;
    }
    pd::Game.Difficulty = uint8_t(options.Difficulty);
    pdsnap::EnterLikeTheGame(form, pd::Playing, options.Level);
    std::vector<uint32_t> arm;
    int w, h;
    host.Device()->ReadFrame(arm, w, h);  // as pdsnap does: the frames that follow are the same
    const int startLives = form.GetLives();
    int lost = 0, lastLives = startLives;
    const uint32_t stepMs = uint32_t(options.Dt * 1000.0 + 0.5);
    const int frames = int(options.MaxSeconds / options.Dt);
    pdbot::TBotPlayer bot;
    TKeyboard keyboard(form, out);
    std::string failure = "time ran out";
    int frame = 0;
    for (; frame < frames && !host.Terminated(); ++frame) {
      const uint8_t state = pd::Game.ScreenState;
      if (state == pd::StageComplete || state == pd::EndOfGame) {
        status = 0;
        break;
      }
      if (state == pd::GameOver) {
        failure = "game over";
        break;
      }
      const bool playing = (state == pd::Playing || state == pd::LevelCaption) && form.Level;
      keyboard.Set(playing ? bot.Decide(*form.Level) : pdbot::TBotKeys{}, frame);
      host.DispatchEvents(form);
      form.TimerTimer();
      host.Now += stepMs;
      const int lives = form.GetLives();
      if (lives < lastLives) lost += lastLives - lives;
      lastLives = lives;
    }
    if (status != 0 && host.Terminated()) failure = "the game closed";
    if (out) std::fprintf(out, "# %d frames\n", frame);
    const double seconds = double(frame) * options.Dt;
    if (status == 0) {
      std::printf("cleared level %d difficulty %s in %.1f s, lives lost %d, score %d\n", options.Level, difficulty,
                  seconds, lost, form.GetScore());
    } else {
      const pd::TActor* me = form.Level ? form.Level->Actor : nullptr;
      std::printf("failed level %d difficulty %s after %.1f s: %s; farmer at %.0f,%.0f, %d monsters left, lives "
                  "lost %d\n",
                  options.Level, difficulty, seconds, failure.c_str(), me ? me->X : 0.0, me ? me->Y : 0.0,
                  form.Level ? form.Level->MonsterCount : 0, lost);
    }
  }
  if (out) std::fclose(out);
  return status;
}
