#pragma once
#include <string_view>

namespace pd {

// What the farmer needs of the game around him: the held action keys, the no-fire bonus,
// the score, the lost-life signal and the sounds. The level answers; tests may answer
// themselves, so a farmer runs without a window.
class TPlayLinks {
 public:
  enum TAction { ActionLeft = 0, ActionRight = 1, ActionJump = 2, ActionFire = 3 };

  virtual bool ActionHeld(TAction action) const = 0;
  // Seconds during which the farmer cannot shoot.
  virtual float NoFireLeft() const = 0;
  virtual void AddScore(int points) = 0;
  virtual void RaiseLifeLost() = 0;
  virtual void PlaySound(std::string_view name) = 0;

 protected:
  ~TPlayLinks() = default;
};

// The game counts as in play during the level and its caption: only then are keys read.
bool InPlay();

}  // namespace pd
