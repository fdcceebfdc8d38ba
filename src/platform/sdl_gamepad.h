#pragma once
#include <cstdint>
#include <vector>

#include "platform/host.h"
#include "platform/pad_buttons.h"

struct _SDL_GameController;
union SDL_Event;

namespace pd {

// Every game controller SDL knows (its own mapping database and SDL_GAMECONTROLLERCONFIG),
// opened as it is plugged in and closed as it goes. The game hears one pad: a button is held
// while any controller holds it, by its button or (for the d-pad) its left stick, and a
// controller that goes lets go of whatever it held.
class TSdlGamepads {
 public:
  // The left stick counts as a d-pad direction beyond PressAt and stops below ReleaseBelow
  // (of 32767): a stick resting a little off centre walks nowhere, and one held near the edge
  // of the dead zone does not flicker.
  static constexpr int PressAt = 16000, ReleaseBelow = 12000;

  TSdlGamepads() = default;
  TSdlGamepads(const TSdlGamepads&) = delete;
  TSdlGamepads& operator=(const TSdlGamepads&) = delete;
  ~TSdlGamepads() { Stop(); }
  // Starts SDL's controller support; false (the game plays without a pad) when it can't.
  bool Start();
  void Stop();
  // Takes a controller event (plugged in or out, a button, an axis); false for any other.
  bool Handle(const SDL_Event& e, TWindowEvents& events);
  int Count() const { return int(Pads.size()); }
  // The buttons the game has been told are held, one bit per TPadButton.
  uint16_t Held() const { return Reported; }

 private:
  struct TPad {
    _SDL_GameController* Controller = nullptr;
    int32_t Id = -1;        // SDL's instance id
    uint16_t Buttons = 0;   // held by buttons
    uint16_t Stick = 0;     // held by the left stick
  };
  TPad* Find(int32_t id);
  void Added(int deviceIndex);
  void Removed(int32_t id);
  void StickAxis(TPad& pad, bool vertical, int value);
  // Tells the game of every button whose held state changed since it was last told.
  void Report(TWindowEvents& events);

  std::vector<TPad> Pads;
  uint16_t Reported = 0;
  bool Started = false;
};

}  // namespace pd
