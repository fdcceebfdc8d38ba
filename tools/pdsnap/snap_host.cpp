/*
 * Chooses the offscreen host's device and makes its replies need no user. CreateDevice builds
 * either a drawing-free TNullRenderDevice (NoDraw) or the SDL device, which it wraps in a
 * TQuietDevice when quiet frames were requested; Device() returns whichever of these exists, so
 * the game only ever sees the wrapper. EnterLikeTheGame calls the form's LeaveState and EnterState
 * to repeat the steps a real game takes.
 */
#include "pdsnap/snap_host.h"

#include <cstdio>

#include "platform/text_util.h"

namespace pdsnap {

void TSnapHost::ShowMessage(std::string_view caption, std::string_view text, bool) {
  std::fprintf(stderr, "pdsnap: message box \"%s\": %s\n", pd::Cp1251ToUtf8(caption).c_str(),
               pd::Cp1251ToUtf8(text).c_str());
}

bool TSnapHost::CreateDevice(bool windowed) {
  if (!NoDraw) {
    Quiet.reset();
    if (!TSdlHost::CreateDevice(windowed)) return false;
    if (QuietFrames) {
      Quiet = std::make_unique<TQuietDevice>(*TSdlHost::Device());
      // QuietNow holds the current setting, so a device recreated mid-run stays quiet or drawing
      // as before; its value before any SetQuiet call is true.
      Quiet->Quiet = QuietNow;
    }
    return true;
  }
  Blind = std::make_unique<pd::TNullRenderDevice>();
  Blind->Recorder.Recording = false;
  Blind->SetWindowed(windowed);
  return true;
}

pd::TRenderDevice* TSnapHost::Device() {
  if (NoDraw) return Blind.get();
  if (Quiet) return Quiet.get();
  return TSdlHost::Device();
}

void TSnapHost::FreeDevice() {
  Quiet.reset();
  Blind.reset();
  TSdlHost::FreeDevice();
}

bool TSnapHost::TPrintingOpener::Open(const std::string& target) {
  std::printf("pdsnap: open %s\n", target.c_str());
  return true;
}

void EnterLikeTheGame(pd::TForm1& form, int state, int level) {
  using namespace pd;
  const uint8_t s = uint8_t(state);
  const bool overLevel = s == Playing || s == LevelCaption || s == Paused || s == ExitToMenuQuestion ||
                         s == LifeLostPause || s == HowToPlay || s == StageComplete || s == GameOver ||
                         s == EndOfGame;
  form.LeaveState(Game.ScreenState);
  if (!overLevel) {
    form.EnterState(s);
    return;
  }
  Game.LevelNumber = level;
  form.SetScore(0);  // as a new game leaves them; the heads-up display reads both
  form.SetLives(Game.LivesByDifficulty[Game.Difficulty]);
  form.EnterState(Playing);  // loads the level and enters its caption
  if (s == LevelCaption) return;
  // EnterState(Playing) leaves the level caption on screen; ScreenState is set by hand so that the
  // requested state is entered from Playing.
  Game.ScreenState = Playing;
  if (s != Playing) form.EnterState(s);
}

int DifficultyByName(std::string_view name) {
  if (name == "easy") return 0;
  if (name == "medium") return 1;
  if (name == "hard") return 2;
  return -1;
}

}  // namespace pdsnap
