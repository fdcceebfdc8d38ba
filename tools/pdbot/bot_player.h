#pragma once
#include <array>

#include "pdbot/field_map.h"

namespace pd {
class TActor;
class TEnemy;
class TGameLevel;
}  // namespace pd

namespace pdbot {

// What the bot holds down this frame: the farmer's four actions.
struct TBotKeys {
  bool Left = false, Right = false, Jump = false, Fire = false;
};

// How near he lets monsters come and how long he waits (frames).
struct TBotStyle {
  float ThreatReach;  // an awake monster this close on his floor is dealt with first
  float PanicReach;   // an awake monster coming this close is shot wherever it stands
  float KeepAway;     // from a stunned monster that cannot be landed on
  int LureAfter;      // frames with every monster under cover before he lures them
  int GuardedWait;    // frames waited before jumping up next to an awake monster
};

// A simple player: shoots the monsters it faces on its own floor, walks and jumps to the
// stunned ones and lands on them, jumps over the monsters' shots, and finds its way between
// floors by walking off ends, jumping up and bouncing on springs. It only reads what a player
// sees (where the sprites are, which are stunned); the keys are its only effect.
class TBotPlayer {
 public:
  explicit TBotPlayer(int style = 0);
  static int StyleCount();
  TBotKeys Decide(const pd::TGameLevel& level);

 private:
  struct TTarget {
    const pd::TEnemy* Monster = nullptr;
    int Surface = -1;
    float FeetX = 0;
  };
  TBotKeys OnGround(const pd::TActor& me, const pd::TGameLevel& level);
  TBotKeys InAir(const pd::TActor& me, const pd::TGameLevel& level);
  void Steer(float x, int surface);
  // The nearest monster awake and level with him within `reach`: where it is, or false.
  const pd::TEnemy* Nearest(const pd::TActor& me, const pd::TGameLevel& level, float reach, bool& faceLeft) const;
  TTarget ChooseTarget(const pd::TActor& me, int mySurface, const pd::TGameLevel& level) const;
  TBotKeys WalkTo(float feetX, float x, float slack) const;
  // The keys for the next step of the way from surface `here` onto `surface`.
  TBotKeys Travel(const pd::TActor& me, int here, int surface, const pd::TGameLevel& level);
  // An awake monster on `surface` near where a jump would land.
  bool Guarded(int surface, float landX, const pd::TGameLevel& level) const;
  TBotKeys Unstick(const pd::TActor& me, TBotKeys keys);
  // A place on a floor a little above a monster that cannot be landed on where it stands.
  bool LureSpot(const pd::TActor& me, int here, const pd::TGameLevel& level, int& surface, float& spot) const;
  // A bonus worth having lying level with him on his floor, close: walks to it.
  bool GoForBonus(const pd::TActor& me, int surface, const pd::TGameLevel& level, TBotKeys& keys);
  // Jumps over the padlock (no shooting for a while) when walking into it.
  void StepOverPadlock(const pd::TActor& me, const pd::TGameLevel& level, TBotKeys& keys) const;
  // A monster's shot flying at him at the height of his body and about to arrive.
  bool ShotComing(const pd::TActor& me, const pd::TGameLevel& level) const;

  TBotStyle Style;
  TFieldMap Map;
  int TileCount = -1;    // the map is rebuilt when tiles come or go (a crate broken)
  bool Steering = false;  // in the air toward SteerX on surface SteerSurface
  float SteerX = 0;
  int SteerSurface = -1;
  bool Bounced = false;   // a spring bounce: steer only on the way down
  float StuckFor = 0;
  int RetreatFor = 0;
  int IdleFor = 0;
  int GuardedFor = 0;
  int FetchingFor = 0;  // frames spent walking to a lying bonus  // frames waited for a monster to walk off where he would land     // frames in which every monster left stood under cover  // frames spent backing away from a monster under a plank
  float LastX = 0;
};

}  // namespace pdbot
