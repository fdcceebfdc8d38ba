#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_loader.h"
#include "objects/walking.h"
#include "particles/particle_handle.h"

namespace pd {

class TMonsterLinks;

enum TEnemyState : uint8_t { StunnedLeft = 0, StunnedRight = 1, Attacking = 5 };  // and the walker states

// A monstrous vegetable: patrols its waypoints, turns at walls, jumps up to platforms,
// attacks, is stunned by the farmer's shots and dies when he jumps on it while it is stunned.
// It keeps the level's monster bookkeeping: the count of live monsters, the monsters out at a
// time and the reserve waiting for a free slot, and raises the level-complete signal when the
// last one is gone. TActionEnemy adds the decisions that aim it at the farmer.
class TEnemy : public TWalking {
 public:
  static constexpr float FallLine = 880;  // below this it has fallen off the level
  static constexpr float FieldWidth = 800;
  static constexpr float FlameLength = 140, FlameHeight = 40, FlameDamageRate = 0.6f;
  static constexpr float ReserveAppearTime = 5.0f;  // invisible for 3 s, then a 2 s fade-in
  static constexpr float FadeTime = 2.0f;
  static constexpr float StompDamage = 1.0001f;

  explicit TEnemy(TSpriteEngine& engine, TMonsterLinks* links = nullptr);
  ~TEnemy() override;

  uint8_t State = WalkRight;
  float Health = 0;
  bool AttackStarted = false;
  bool Climbing = false, Chasing = false;
  float AttackCooldown = 0;
  int MonsterKind = 1;  // 1..6; a stomp scores kind x 100
  int AttackType = 0;
  int MuzzleX = 0, MuzzleY = 0;
  TParticleHandle FlameEffect;
  TParticleHandle StarsEffect;
  float StunTime = 0;    // seconds left stunned
  // Fade-in left for a monster taken from the reserve. The farmer's shots pass through a
  // fading monster and it cannot hurt him; the stun-all bonus still stuns it, and then he can
  // stomp it.
  float AppearTime = 0;
  float MonsterSpeed = 0;
  std::vector<TMapPoint> Path;
  int PathIndex = 0;
  int PathStep = 1;
  int Behaviour = 0;  // TBehaviourFlag set

  bool Stunned() const { return StunTime > 0; }
  bool FadingIn() const { return AppearTime > 0; }
  bool FacesRight() const { return State == StunnedRight || State == WalkRight; }

  // Pose, feet and box for the state; called every tick with the current state as well.
  virtual void SetState(uint8_t s);
  virtual bool WantsToAttack();
  // Below zero the monster dies.
  virtual void SetHealth(float h);
  // A shot or the stun bonus: stunned for StunDuration, facing as before.
  void Stun();
  // Set up from a map entry: position, path, kind and flags, speed by difficulty, and either
  // out on the field or waiting in the reserve.
  void SetUp(const TEnemyInfo& entry);

  // "e1" .. "e6": the pictures' and effects' names start with it.
  void SetName(std::string_view name) override;
  void Kill() override;
  void OnHit(TSprite& other) override;
  void Advance(float dt) override;
  void Paint() override;

  // The waypoint at i + step, wrapped into the path whatever the sign and size of the step.
  static int WrapIndex(int i, int step, int n);

 protected:
  void Fire();
  void StopAttack();
  // The list index of a platform 32..74 px above the feet that reaches past them on both
  // sides, or -1.
  int FindJumpTarget();
  TMonsterLinks* Links;
  std::string GoImage, AlarmImage, JumpImage, FireImage, ShotImage;

 private:
  void FadeIn(float dt);
  void FollowPath();
  void AttackStep();
  void BurnPlayer(float dt);
  void UpdateStars();
  void RenewFlame();
  void StartFlame();
  void ShootAt();
  // Gone without a trace: fell below the field or walked off its side.
  bool LeftTheField() const;
  void Vanish();
  void BringInReserve();
  void LeaveReserve();

  std::string OldImage;
  bool HoldsSlot = false;  // counted in ActiveMonsters
  bool Gone = false;       // its death has been counted
  bool FlameSpent = false; // this attack's flame has gone out: no new one before the next attack
};

// Every visible monster is stunned (the stun-all bonus).
void StunAllMonsters(TSpriteEngine& engine);

}  // namespace pd
