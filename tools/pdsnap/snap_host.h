#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "pdsnap/quiet_device.h"
#include "platform/recording_canvas.h"
#include "platform/sdl_host.h"

namespace pdsnap {

// The real window and renderer, on a clock that moves exactly one frame time per frame, and
// message boxes and opened links that print instead of waiting for a click or a browser.
// Shared by the tools that run the game offscreen (pdsnap, pdbot). With NoDraw set before the
// game starts, the renderer is one that draws nothing: the game runs exactly as it would, only
// faster, and no frame can be read back.
class TSnapHost : public pd::TSdlHost {
 public:
  uint32_t Now = 1;
  bool NoDraw = false;
  // Set before the game starts for a run whose first frames are not drawn (see TQuietDevice):
  // nothing is drawn until SetQuiet(false).
  bool QuietFrames = false;
  void SetQuiet(bool quiet) {
    QuietNow = quiet;
    if (Quiet) Quiet->Quiet = quiet;
  }
  uint32_t TickCount() override { return Now; }
  bool CreateDevice(bool windowed) override;
  pd::TRenderDevice* Device() override;
  void FreeDevice() override;
  void ShowMessage(std::string_view caption, std::string_view text, bool) override;
  pd::TLinkOpener& Links() override { return Opener; }

 private:
  class TPrintingOpener : public pd::TLinkOpener {
   public:
    bool Open(const std::string& target) override;
  } Opener;
  std::unique_ptr<pd::TNullRenderDevice> Blind;
  std::unique_ptr<TQuietDevice> Quiet;
  bool QuietNow = true;
};

// Enters a state as the game reaches it: play states sit on top of a loaded level, with the
// score and lives of a new game.
void EnterLikeTheGame(pd::TForm1& form, int state, int level);

// "easy", "medium", "hard" as 0..2, or -1.
int DifficultyByName(std::string_view name);

}  // namespace pdsnap
