#pragma once
#include <cstdint>

#include "objects/walking.h"

namespace pd {

enum TEnemyState : uint8_t { StunnedLeft = 0, StunnedRight = 1, Attacking = 5 };

// What every monster offers the farmer's contacts and shots: its state, health, stun and
// fade-in, and the stun a shot gives. The monsters' own behaviour builds on this.
class TEnemy : public TWalking {
 public:
  explicit TEnemy(TSpriteEngine& engine) : TWalking(engine) {}

  uint8_t State = WalkRight;
  float Health = 0;
  int MonsterKind = 1;   // 1..6; a stomp scores kind x 100
  float StunTime = 0;    // seconds left stunned
  float AppearTime = 0;  // fade-in left; the farmer and his shots ignore a fading monster

  bool Stunned() const { return StunTime > 0; }
  bool FadingIn() const { return AppearTime > 0; }
  bool FacesRight() const { return State == StunnedRight || State == WalkRight; }

  virtual void SetState(uint8_t s) { State = s; }
  // Below zero the monster dies.
  virtual void SetHealth(float h);
  // A shot or the stun bonus: stunned for StunDuration, facing as before.
  void Stun();
};

}  // namespace pd
