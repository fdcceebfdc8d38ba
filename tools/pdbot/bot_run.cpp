/*
 * Plays one level with the bot on a game window that is never drawn, turning the bot's choice each
 * frame into key presses or virtual-pad buttons and moving a simulated clock forward by a fixed
 * step. PlayLevel seeds the random generator, opens the host and the optional key and digest
 * files, enters the level, and then loops: read the screen state, set the keys, dispatch events,
 * run the frame timer, write a digest, advance the clock and fire any interval ticks that are due.
 * The result holds whether the level was cleared, the time, lives lost and score, or why it failed
 * and where the farmer stood.
 */
#include "pdbot/bot_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/random.h"
#include "level/game_level.h"
#include "objects/actor.h"
#include "pdbot/bot_player.h"
#include "pdsnap/snap_host.h"
#include "pdsnap/state_digest.h"
#include "platform/sdl_virtual_pad.h"

namespace pdbot {

const char* const DifficultyNames[3] = {"easy", "medium", "hard"};

namespace {

constexpr uint32_t IntervalTimerMs = 100;  // as pdsnap runs the window's slow timer

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

// Presses and releases the farmer's bound keys as a person would, or with a pad the buttons
// of his actions (which the window turns into those keys before the frame), and writes each
// change as the key it stands for.
class TKeyboard {
 public:
  TKeyboard(pd::TForm1& form, std::FILE* record, pd::TSdlVirtualPad* pad) : Form(form), Record(record), Pad(pad) {}
  // Only actions whose wanted state differs from the held one are sent, so a key held for many
  // frames gives one press and one release, and one record line "frame key down|up code". The code
  // is the game's bound key even when the pad is used.
  void Set(const TBotKeys& keys, int frame) {
    const bool want[4] = {keys.Left, keys.Right, keys.Jump, keys.Fire};
    static constexpr pd::TPadButton Buttons[4] = {pd::TPadButton::Left, pd::TPadButton::Right, pd::TPadButton::A,
                                                  pd::TPadButton::X};
    for (int action = 0; action < 4; ++action) {
      if (want[action] == Held[action]) continue;
      Held[action] = want[action];
      const int code = pd::Game.KeyCodes[size_t(action)];
      if (Pad) Pad->SetButton(Buttons[action], want[action]);
      else if (want[action]) Form.OnKeyDown(uint8_t(code), 0);
      else Form.OnKeyUp(uint8_t(code), 0);
      if (Record) std::fprintf(Record, "%d key %s %d\n", frame, want[action] ? "down" : "up", code);
    }
  }

 private:
  pd::TForm1& Form;
  std::FILE* Record;
  pd::TSdlVirtualPad* Pad;
  bool Held[4] = {};
};

// An empty path means no file is wanted: it returns true and leaves the file empty, so later `if
// (keys)` and `if (digest)` checks skip writing.
bool OpenForWriting(const std::string& path, TFile& file, std::string& error) {
  if (path.empty()) return true;
  file.reset(std::fopen(path.c_str(), "w"));
  if (!file) error = "cannot write " + path;
  return bool(file);
}

}  // namespace

bool PlayLevel(const TRunOptions& options, TRunResult& result, std::string& error) {
  result = {};
  // A level that is not there would end the game at once, which must not count as cleared.
  const std::string map = "data/level" + std::to_string(options.Level) + ".map";
  if (!std::filesystem::exists(map)) {
    error = "no level " + std::to_string(options.Level) + " in the game folder (" + map + ")";
    return false;
  }
  // The same start as pdsnap's, so that its replay of the recorded keys is this very game.
  pd::Randomize(options.Seed);
  pdsnap::TSnapHost host;
  host.NoDraw = true;
  host.PadInBackground = options.Pad;  // the offscreen window never has the focus
  if (!host.Open()) {
    error = "cannot open a window: " + host.Error;
    return false;
  }
  TFile keys, digest;
  if (!OpenForWriting(options.Record, keys, error) || !OpenForWriting(options.Digest, digest, error)) return false;
  // options.Difficulty must be 0, 1 or 2, since it indexes the three names.
  const char* difficulty = DifficultyNames[options.Difficulty];
  if (keys)
    std::fprintf(keys.get(), "# pdbot --level %d --difficulty %s --seed %u --style %d: replay with pdsnap --state 11 "
                             "--level %d --difficulty %s --seed %u --dt %g\n",
                 options.Level, difficulty, options.Seed, options.Style, options.Level, difficulty, options.Seed,
                 options.Dt);
  pd::TForm1 form(host);
  if (host.Terminated()) {
    error = "the game did not start";
    return false;
  }
  pd::TSdlVirtualPad pad;
  if (options.Pad) {
    const int before = host.Gamepads().Count();
    if (!pad.Attach(error)) {
      error = "cannot plug in a virtual gamepad: " + error;
      return false;
    }
    host.DispatchEvents(form);
    // The pad counts as picked up only when one round of events raises the game's gamepad count by
    // exactly one.
    if (host.Gamepads().Count() != before + 1) {
      error = "the game did not pick up the virtual gamepad";
      return false;
    }
  }
  pd::Game.Difficulty = uint8_t(options.Difficulty);
  pdsnap::EnterLikeTheGame(form, pd::Playing, options.Level);
  int lastLives = form.GetLives();
  // With Dt 0.005 each frame is 5 ms (rounded to the nearest ms), and MaxSeconds 600 gives 120000
  // frames.
  const uint32_t stepMs = uint32_t(options.Dt * 1000.0 + 0.5);
  const int frames = int(options.MaxSeconds / options.Dt);
  TBotPlayer bot(options.Style);
  TKeyboard keyboard(form, keys.get(), options.Pad ? &pad : nullptr);
  result.Failure = "time ran out";
  uint32_t intervalStart = host.Now;
  int frame = 0;
  for (; frame < frames && !host.Terminated(); ++frame) {
    const uint8_t state = pd::Game.ScreenState;
    // Checked before the keys are set, so a stage that ended on the previous frame stops without
    // running another one.
    if (state == pd::StageComplete || state == pd::EndOfGame) {
      result.Cleared = true;
      break;
    }
    if (state == pd::GameOver) {
      result.Failure = "game over";
      break;
    }
    const bool playing = (state == pd::Playing || state == pd::LevelCaption) && form.Level;
    // Outside play an empty TBotKeys releases every held key.
    keyboard.Set(playing ? bot.Decide(*form.Level) : TBotKeys{}, frame);
    host.DispatchEvents(form);
    form.TimerTimer();
    if (digest && frame % options.DigestEvery == 0) pdsnap::WriteStateDigest(digest.get(), frame, form);
    host.Now += stepMs;
    // While the interval timer is off its start follows the clock, so once it is on, the first
    // tick comes a full 100 ms later instead of a burst of catch-up ticks.
    if (!form.IntervalTimerEnabled()) intervalStart = host.Now;
    // With 5 ms frames this ticks once every 20 frames; with 250 ms frames it ticks twice in one
    // frame and carries 50 ms over.
    for (; host.Now - intervalStart >= IntervalTimerMs; intervalStart += IntervalTimerMs) form.OnIntervalTick();
    const int lives = form.GetLives();
    // Only drops are counted; a life gained raises lastLives without changing the tally.
    if (lives < lastLives) result.LivesLost += lastLives - lives;
    lastLives = lives;
  }
  // A closed window replaces the default "time ran out" reason.
  if (!result.Cleared && host.Terminated()) result.Failure = "the game closed";
  if (keys) std::fprintf(keys.get(), "# %d frames\n", frame);
  result.Seconds = double(frame) * options.Dt;
  result.Score = form.GetScore();
  if (!result.Cleared) {
    // form.Level may be gone by now; then the position reads 0,0 with 0 monsters.
    const pd::TActor* me = form.Level ? form.Level->Actor : nullptr;
    char where[160];
    std::snprintf(where, sizeof where, "; farmer at %.0f,%.0f, %d monsters left", me ? me->X : 0.0,
                  me ? me->Y : 0.0, form.Level ? form.Level->MonsterCount : 0);
    result.Failure += where;
  }
  return true;
}

}  // namespace pdbot
