#pragma once
#include <string_view>

namespace pd {

class TActor;

// What a monster needs of the game around it: the farmer it hunts, the sounds, the level's
// count of live monsters and the level-complete signal. The level answers; tests may answer
// themselves.
class TMonsterLinks {
 public:
  // The farmer, or none (before the level made him, or after he was freed).
  virtual TActor* Player() const = 0;
  virtual void PlaySound(std::string_view name) = 0;
  // Every monster adds itself once when made and takes itself off once when it dies.
  virtual void ChangeMonsterCount(int delta) = 0;
  virtual void RaiseLevelComplete() = 0;

 protected:
  ~TMonsterLinks() = default;
};

}  // namespace pd
