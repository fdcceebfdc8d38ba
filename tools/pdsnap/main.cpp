// pdsnap: runs the game offscreen, enters a state, feeds scripted input and writes PNG frames.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/random.h"
#include "pdsnap/key_script.h"
#include "pdsnap/snap_host.h"
#include "pdsnap/snap_options.h"
#include "pdsnap/state_digest.h"
#include "platform/sdl_virtual_pad.h"
#include "platform/png_io.h"
#include "platform/text_util.h"

namespace {
namespace fs = std::filesystem;

// Used only when --effect is given without --frames: at the default --dt of 0.005 this gives
// int(10 / 0.005 + 0.5) = 2000 frames, and the loop stops sooner once the effect's handle goes
// empty.
constexpr double EffectSeconds = 10;  // the longest an effect is followed without --frames

// The interval timer is driven from host.Now: OnIntervalTick runs once for every 100 ms of script
// time since intervalStart, so a 5 ms step gives one tick every 20 frames.
constexpr uint32_t IntervalTimerMs = 100;  // the window timer that counts the promotion down

// Returns false when the host has no device or its ReadFrame fails; main reports a failure for
// last.png as "no frame was drawn", while failures on numbered frames are ignored.
bool SaveFrame(pd::TSdlHost& host, const fs::path& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!host.Device() || !host.Device()->ReadFrame(pixels, w, h)) return false;
  return pd::WritePng(path.string(), w, h, pixels);
}

// Applies one script event to the form or to the virtual pad. A false result ends the whole run
// with status 1, and only a failed pad plug-in or a click on a missing or hidden control returns
// false.
bool Deliver(pd::TForm1& form, pd::TSdlVirtualPad& pad, const pdsnap::TScriptEvent& e) {
  using pdsnap::TScriptEvent;
  switch (e.Kind) {
    // The pad's changes reach the game through SDL, in the same frame's events.
    case TScriptEvent::PadPlug: {
      std::string error;
      if (!pad.Attach(error)) {
        std::fprintf(stderr, "pdsnap: frame %d: cannot plug in a virtual gamepad: %s\n", e.Frame, error.c_str());
        return false;
      }
      break;
    }
    case TScriptEvent::PadUnplug:
      pad.Detach();
      break;
    case TScriptEvent::PadDown:
    case TScriptEvent::PadUp:
      pad.SetButton(pd::TPadButton(e.Key), e.Kind == TScriptEvent::PadDown);
      break;
    case TScriptEvent::PadStick:
      pad.SetStick(e.X, e.Y);
      break;
    case TScriptEvent::KeyDown:
      form.OnKeyDown(uint8_t(e.Key), 0);
      break;
    case TScriptEvent::KeyUp:
      form.OnKeyUp(uint8_t(e.Key), 0);
      break;
    case TScriptEvent::MouseDown:
      form.OnMouseDown(pd::mbLeft, pd::ssLeft, e.X, e.Y);
      break;
    case TScriptEvent::MouseUp:
      // OnClick comes before OnMouseUp, in the same order the Click case uses, so both paths reach
      // the form the same way.
      form.OnClick();
      form.OnMouseUp(pd::mbLeft, 0, e.X, e.Y);
      break;
    case TScriptEvent::MouseMove:
      form.OnMouseMove(0, e.X, e.Y);
      break;
    case TScriptEvent::Type:
      // As the window delivers typed text: code page 1251 characters, one key press each.
      for (char ch : pd::Utf8ToCp1251(e.Text)) form.OnKeyPress(ch);
      break;
    case TScriptEvent::Click: {
      pd::TGuiControl* control = form.GuiBase.FindControl(e.Control);
      if (!control || !control->Visible()) {
        std::fprintf(stderr, "pdsnap: frame %d: no visible control named %s to click\n", e.Frame, e.Control.c_str());
        return false;
      }
      const pd::TRect r = control->ScreenRect();
      // The click lands on the centre of the control's screen rect, rounded down: a rect of
      // 100..201 by 50..70 gives 150,60.
      const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
      form.OnMouseMove(0, x, y);
      form.OnMouseDown(pd::mbLeft, pd::ssLeft, x, y);
      form.OnClick();
      form.OnMouseUp(pd::mbLeft, 0, x, y);
      break;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  pdsnap::TSnapOptions options;
  std::string error;
  if (!pdsnap::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "pdsnap: %s\n%s", error.c_str(), pdsnap::Usage());
    return 2;
  }
  std::vector<pdsnap::TScriptEvent> script;
  // Without --keys the script stays empty, so no event is delivered and the pad is never used.
  if (!options.KeysScript.empty()) {
    std::ifstream in(options.KeysScript);
    std::stringstream text;
    text << in.rdbuf();
    // If the file cannot be opened, in is false, and the message says "cannot read" instead of
    // giving a parse error.
    if (!in || !pdsnap::ParseKeyScript(text.str(), script, error)) {
      std::fprintf(stderr, "pdsnap: %s: %s\n", options.KeysScript.c_str(), in ? error.c_str() : "cannot read");
      return 2;
    }
  }
  std::error_code ec;
  // Paths are made absolute here because current_path below moves into the game folder, after
  // which relative --out and --digest paths would resolve inside it.
  const fs::path out = options.NoDraw ? fs::path() : fs::absolute(options.OutDir, ec);
  if (!options.DigestFile.empty()) options.DigestFile = fs::absolute(options.DigestFile, ec).string();
  if (!options.NoDraw) fs::create_directories(out, ec);
  // The default game folder is the parent of the executable's folder, plus "game", found through
  // /proc/self/exe, which exists on Linux.
  fs::path game = options.GameDir.empty()
                      ? fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "game"
                      : fs::path(options.GameDir);
  fs::current_path(game, ec);
  // If the game folder cannot be entered, the run ends with status 1 before any window is opened.
  if (ec) {
    std::fprintf(stderr, "pdsnap: cannot enter the game folder %s\n", game.c_str());
    return 1;
  }
  // Offscreen: the dummy video driver has no OpenGL, so PD_CANVAS=gpu would draw through SDL's
  // software renderer; the offscreen one reaches OpenGL through EGL where the machine has it.
  const char* canvas = std::getenv("PD_CANVAS");
  const bool gpu = canvas && std::string_view(canvas) == "gpu";
  // The last argument 0 keeps any SDL_VIDEODRIVER or SDL_AUDIODRIVER already set in the
  // environment.
  setenv("SDL_VIDEODRIVER", gpu ? "offscreen" : "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  // Seeding happens before the host and form are built, so the same --seed and script give the
  // same digest lines.
  pd::Randomize(options.Seed);
  pdsnap::TSnapHost host;
  host.NoDraw = options.NoDraw;
  // Quiet frames are requested only when some frames go undrawn; TSnapHost then wraps its device
  // in a TQuietDevice.
  host.QuietFrames = options.DrawFrom > 0 || !options.DrawAt.empty();
  host.PaceToScreen = false;  // frames follow the script's clock, not the screen's
  host.PadInBackground = pdsnap::UsesPad(script);  // the offscreen window never has the focus
  if (!host.Open()) {
    std::fprintf(stderr, "pdsnap: cannot open a window: %s\n", host.Error.c_str());
    return 1;
  }
  int status = 0;
  {
    pd::TForm1 form(host);
    pd::TSdlVirtualPad pad;
    if (canvas && !options.NoDraw) std::fprintf(stderr, "pdsnap: drawing on %s\n", host.DrawingPath().c_str());
    // Start-up may already have ended the game; the state is still printed on stdout for scripts
    // that read it.
    if (host.Terminated()) {
      std::fprintf(stderr, "pdsnap: the game did not start\n");
      std::printf("state %d\n", int(pd::Game.ScreenState));
      return 1;
    }
    if (options.Difficulty >= 0) pd::Game.Difficulty = uint8_t(options.Difficulty);
    // An --effect without --state leaves the start-up screen for the main menu, so the effect
    // plays over the menu.
    if (options.State >= 0) pdsnap::EnterLikeTheGame(form, options.State, options.Level);
    else if (!options.Effect.empty()) pdsnap::EnterLikeTheGame(form, pd::MainMenu, options.Level);
    pd::TParticleHandle effect;
    if (!options.Effect.empty()) {
      effect = pd::Game.ParticleManager->Spawn(options.Effect, {options.EffectX, options.EffectY});
      if (!effect) {
        std::fprintf(stderr, "pdsnap: no particle effect named %s in the archives\n", options.Effect.c_str());
        return 1;
      }
      // Over its life: a frame every 0.1 s until it is gone, unless told otherwise.
      if (!options.EveryGiven) options.Every = std::max(1, int(0.1 / options.Dt + 0.5));
      if (!options.FramesGiven) options.Frames = int(EffectSeconds / options.Dt + 0.5);
    }
    std::vector<uint32_t> arm;
    int w, h;
    host.Device()->ReadFrame(arm, w, h);  // from now on presented frames are kept
    // The frame time in milliseconds, rounded: 0.005 s gives 5 ms, but 0.0016 s gives 2 ms, so the
    // clock can run ahead of the nominal dt.
    const uint32_t stepMs = uint32_t(options.Dt * 1000.0 + 0.5);
    std::FILE* digest = nullptr;
    if (!options.DigestFile.empty() && !(digest = std::fopen(options.DigestFile.c_str(), "w"))) {
      std::fprintf(stderr, "pdsnap: cannot write %s\n", options.DigestFile.c_str());
      return 1;
    }
    // Events are taken in the order they are listed, each once the frame reaches its number. An
    // event listed after one for a later frame waits for that one.
    size_t next = 0;
    // Holds the last frame that was started; it is printed if the game terminates.
    int closedAt = -1;
    uint32_t intervalStart = host.Now;
    for (int frame = 0; frame < options.Frames && !host.Terminated(); ++frame) {
      if (!options.Effect.empty() && !options.FramesGiven && !effect) break;  // the effect is over
      closedAt = frame;
      // Script input is delivered before SDL's queued events and before the frame's timer step, so
      // an event for frame N affects frame N itself.
      while (next < script.size() && script[next].Frame <= frame)
        if (!Deliver(form, pad, script[next++])) return 1;
      host.DispatchEvents(form);
      // The quiet setting follows --draw-from or --draw-at frame by frame, and is set before
      // TimerTimer draws.
      host.SetQuiet(!options.Drawn(frame));
      form.TimerTimer();
      // The digest describes the world after this frame's TimerTimer step.
      if (digest && frame % options.DigestEvery == 0) pdsnap::WriteStateDigest(digest, frame, form);
      host.Now += stepMs;
      // While the interval timer is off, its start follows the clock, so switching it on gives a
      // full 100 ms before the first tick instead of a burst of catch-up ticks.
      if (!form.IntervalTimerEnabled()) intervalStart = host.Now;
      // Several ticks can run in one frame: with dt 0.25 the step is 250 ms, which gives two ticks
      // and carries 50 ms into the next frame.
      for (; host.Now - intervalStart >= IntervalTimerMs; intervalStart += IntervalTimerMs) form.OnIntervalTick();
      // With --draw-at, every named frame is written even when --every is 0.
      const bool named = !options.DrawAt.empty() && options.Drawn(frame);
      if ((options.Every > 0 && frame % options.Every == 0 && options.Drawn(frame)) || named) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", frame);
        SaveFrame(host, out / name);
      }
    }
    if (digest) std::fclose(digest);
    if (host.Terminated()) std::printf("pdsnap: the game closed at frame %d\n", closedAt);
    // last.png reads back whatever was presented last, which under --draw-from or --draw-at is the
    // last drawn frame.
    if (!options.NoDraw && !SaveFrame(host, out / "last.png")) {
      std::fprintf(stderr, "pdsnap: no frame was drawn (state %d)\n", int(pd::Game.ScreenState));
      status = 1;
    }
    if (form.ExitCode != 0) {
      std::fprintf(stderr, "pdsnap: the game ended with a fatal error\n");
      status = 1;
    }
  }
  // Where the script ended, for scripts that check a flow from outside.
  std::printf("state %d\n", int(pd::Game.ScreenState));
  return status;
}
