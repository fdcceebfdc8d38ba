#include "objects/enemy.h"

#include "app/game_globals.h"

namespace pd {

void TEnemy::SetHealth(float h) {
  Health = h;
  if (h < 0) SetState(Dying);
}

void TEnemy::Stun() {
  StunTime = Game.StunDuration;
  SetState(FacesRight() ? StunnedRight : StunnedLeft);
}

}  // namespace pd
