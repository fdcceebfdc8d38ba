#pragma once
#include <array>
#include <string_view>

namespace pd {

// How a monster attacks.
enum TAttackType : int { AttackNone = 0, AttackFlame = 1, AttackShot = 3, AttackRoar = 4 };

// The behaviour flags: some come with the kind, the others from the map's kind byte.
enum TBehaviourFlag : int {
  AlwaysAttack = 1,
  AttackPlayer = 2,
  TurnToAttack = 4,
  RangeLimited = 16,
  ClimbToPlayer = 32,
  ChasePlayer = 64,
};

// The kind byte of a map entry: the kind in the low four bits, the flags in the high ones.
inline constexpr int KindByteMask = 15;
inline constexpr int KindByteChase = 32, KindByteClimb = 64, KindByteAlways = 128;

struct TEnemyKind {
  float Speed;          // pixels per second
  float GoRate;         // walking frames per second
  int JumpTakeoffFrames;  // frames of the jump picture before the monster leaves the ground
  int JumpLastFrames;     // the last frame of the jump picture
  float AttackRange;    // between the box centres, pixels
  int Attack;           // TAttackType
  int Flags;            // TBehaviourFlag set the kind always has
  // Muzzle height as a fraction of (BoxTop + BoxBottom), plus a fixed offset.
  int MuzzleNum, MuzzleDen, MuzzleAdd;
};

inline constexpr int FirstMonsterKind = 1, LastMonsterKind = 6;
inline constexpr float MonsterHealth = 1.0f;

// Index = kind; entry 0 is never used (a map kind outside 1..6 makes no monster).
inline constexpr std::array<TEnemyKind, 7> EnemyKinds{{
    {0, 0, 0, 0, 0, AttackNone, 0, 0, 1, 0},
    {70, 10, 2, 3, 10000, AttackNone, RangeLimited, 0, 1, 0},    // potato
    {160, 9, 2, 4, 10000, AttackNone, RangeLimited, 0, 1, 0},    // radish
    {90, 5, 2, 4, 200, AttackShot, AttackPlayer | TurnToAttack | RangeLimited, 1, 2, 10},  // tomato
    {90, 4, 4, 6, 74, AttackRoar, AttackPlayer | TurnToAttack | RangeLimited, 2, 3, 0},    // pumpkin
    {90, 6, 2, 3, 290, AttackShot, AttackPlayer | RangeLimited, 5, 9, 0},                  // pea pod
    {120, 9, 2, 3, 130, AttackFlame, AttackPlayer | RangeLimited, 2, 3, 0},                // chili
}};

constexpr bool ValidMonsterKind(int kind) { return kind >= FirstMonsterKind && kind <= LastMonsterKind; }

// The pictures of a monster named N ("e1" .. "e6").
inline constexpr std::string_view GoSuffix = "_go", AlarmSuffix = "_alarm", JumpSuffix = "_jump",
                                  FireSuffix = "_fire", ShotSuffix = "_shot";
inline constexpr std::string_view MonsterDieEffect = "monster_die.pss";
inline constexpr std::string_view StarsEffectName = "stars.pss";

// Every picture and effect the six kinds ask for: all walk, are stunned and jump; kinds 3..6
// attack, 3 and 5 shoot, 6 breathes fire.
inline constexpr std::array<std::string_view, 24> MonsterImages{
    "e1_go", "e1_alarm", "e1_jump", "e2_go", "e2_alarm", "e2_jump", "e3_go", "e3_alarm",
    "e3_jump", "e4_go",  "e4_alarm", "e4_jump", "e5_go", "e5_alarm", "e5_jump", "e6_go",
    "e6_alarm", "e6_jump", "e3_fire", "e4_fire", "e5_fire", "e6_fire", "e3_shot", "e5_shot"};
inline constexpr std::array<std::string_view, 4> MonsterEffects{MonsterDieEffect, StarsEffectName,
                                                                 "e6_fire_l.pss", "e6_fire_r.pss"};

}  // namespace pd
