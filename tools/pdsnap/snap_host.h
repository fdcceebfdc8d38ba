#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "platform/sdl_host.h"

namespace pdsnap {

// The real window and renderer, on a clock that moves exactly one frame time per frame, and
// message boxes and opened links that print instead of waiting for a click or a browser.
// Shared by the tools that run the game offscreen (pdsnap, pdbot).
class TSnapHost : public pd::TSdlHost {
 public:
  uint32_t Now = 1;
  uint32_t TickCount() override { return Now; }
  void ShowMessage(std::string_view caption, std::string_view text, bool) override;
  pd::TLinkOpener& Links() override { return Opener; }

 private:
  class TPrintingOpener : public pd::TLinkOpener {
   public:
    bool Open(const std::string& target) override;
  } Opener;
};

// Enters a state as the game reaches it: play states sit on top of a loaded level, with the
// score and lives of a new game.
void EnterLikeTheGame(pd::TForm1& form, int state, int level);

// "easy", "medium", "hard" as 0..2, or -1.
int DifficultyByName(std::string_view name);

}  // namespace pdsnap
