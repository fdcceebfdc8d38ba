#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "objects/play_links.h"
#include "objects/walking.h"

namespace pd {

// The farmer's pictures: bodies (walking, shooting), legs, whole figures, and his seed shot.
inline constexpr std::string_view FireLeft = "actor_fire_ul", FireRight = "actor_fire_ur";
inline constexpr std::string_view WalkBodyLeft = "actor_walk_ul", WalkBodyRight = "actor_walk_ur";
inline constexpr std::string_view IdleImageLeft = "actor_idle_l", IdleImageRight = "actor_idle_r";
inline constexpr std::string_view DeadLeft = "actor_dead_l", DeadRight = "actor_dead_r";
inline constexpr std::string_view FrontImage = "actor_front";
inline constexpr std::string_view LegsImage = "actor_walk_d";
inline constexpr std::string_view ShotImage = "fire1";
inline constexpr std::array<std::string_view, 11> ActorImages{
    FireLeft, FireRight, WalkBodyLeft, WalkBodyRight, IdleImageLeft, IdleImageRight,
    DeadLeft, DeadRight, FrontImage, LegsImage, ShotImage};
// Started at the score when a stomp or a fruit scores.
inline constexpr std::string_view ScoreChangeEffect = "score_change.pss";

class TAnimatedSprite;
class TEnemy;

enum TActorState : uint8_t { IdleLeft = 0, IdleRight = 1, Front = 6 };  // and the walker states

// The farmer: walks, jumps, shoots seed shots, breaks crates from below, eats fruit, is hurt
// by monsters, stomps stunned ones and dies. Drawn as the body (this sprite) and, in the
// walking and shooting poses, a Legs sprite under it.
class TActor : public TWalking {
 public:
  static constexpr float FullHealth = 1.999f;
  static constexpr float TouchDamage = 1.01f;
  static constexpr float InvulnAfterHit = 2.0f;
  static constexpr float IdleAfter = 10;  // seconds standing still before he idles
  static constexpr float FallLine = 880;  // below this he has fallen off the level
  static constexpr float StompImpulse = 360;
  static constexpr float ShotSpeed = 400;
  static constexpr int FruitPoints = 5;
  static constexpr int StompPointsPerKind = 100;

  TActor(TSpriteEngine& engine, TPlayLinks* links);

  float Health = 0;
  uint8_t State = IdleRight;
  float WalkSpeed = 180;
  float FireCooldown = 0;
  bool Firing = false;  // a shot was made and the fire key is still held
  TAnimatedSprite* Legs = nullptr;
  float LegsOffsetX = 0, LegsOffsetY = 0;
  bool SplitBody = false;  // the pose uses the legs sprite
  float InvulnTime = 0;
  float IdleTime = 0;  // seconds standing still; 0 means not counting
  float SpawnX = 0, SpawnY = 0;
  int SpawnFacing = 0;  // negative faces left
  int SpawnZ = 0;
  int MuzzleX = 0, MuzzleY = 28;

  bool FacesLeft() const { return State == IdleLeft || State == WalkLeft; }
  bool Invulnerable() const { return InvulnTime > 0; }

  // Changes only while the game is in play; below zero he dies.
  void SetHealth(float h);
  // Pose, legs and body box for the state; called every tick to refresh them.
  void SetState(uint8_t s);
  void Fire();
  // Back at the spawn point with full health, falling onto the ground.
  void Respawn();

  void SetZ(int z) override;
  void Kill() override;
  void Advance(float dt) override;
  void OnHit(TSprite& other) override;
  void ForgetSprite(const TSprite& freed) override;

 private:
  bool Held(TPlayLinks::TAction action) const;
  void PlaySound(std::string_view name);
  void Animate(std::string_view image, float rate, bool looping);
  void ApplyBox(float oldFootLeft, bool hadImage);
  void ScoreChange(int points);
  void Blink(float dt);
  void ReadWalkKeys();
  void TouchEnemy(TEnemy& enemy);
  void BumpTile(TSprite& tile);

  TPlayLinks* Links;
};

}  // namespace pd
