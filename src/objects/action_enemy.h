#pragma once
#include "objects/enemy.h"

namespace pd {

class TActor;

// The monster the levels make: a TEnemy that decides, every tick, whether to climb toward the
// farmer, chase him along its floor and attack him, and that splits from another monster
// walking into it the same way.
class TActionEnemy : public TEnemy {
 public:
  explicit TActionEnemy(TSpriteEngine& engine, TMonsterLinks* links = nullptr) : TEnemy(engine, links) {}

  bool WasClimbing = false, WasChasing = false;  // the previous tick's decisions

  bool WantsToAttack() override;
  void OnHit(TSprite& other) override;
  void Advance(float dt) override;

 private:
  void DecideClimb(const TActor& player);
  void DecideChase(const TActor& player);
};

}  // namespace pd
