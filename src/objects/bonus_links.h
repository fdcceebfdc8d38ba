#pragma once
#include <string_view>

#include "platform/geometry.h"

namespace pd {

class TActor;

// Where a collected bonus goes: the point it flies to, and how long it may take to get there
// (0: it vanishes at once, its whole effect done at pickup).
struct TBonusFlight {
  TPoint2 Target;
  float TimeLeft = 0;
};

// What the bonuses and their carriers need of the game around them: the farmer's health (a
// carrier brings no heart to a healthy farmer), what a bonus kind does when it is picked up and
// when it arrives at the heads-up display, and the sounds. The level answers.
class TBonusLinks {
 public:
  // The farmer's health, or 0 when there is no farmer.
  virtual float PlayerHealth() const = 0;
  // The effects of picking up a bonus of that kind (frame size w x h, resting at `at`) that
  // happen at once, and where it flies.
  virtual TBonusFlight CollectBonus(int kind, TActor& by, TPoint2 at, int w, int h) = 0;
  // The rest of the effect, when the bonus arrives (or its flight ends any other way).
  virtual void ApplyBonus(int kind) = 0;
  virtual void PlaySound(std::string_view name) = 0;

 protected:
  ~TBonusLinks() = default;
};

}  // namespace pd
