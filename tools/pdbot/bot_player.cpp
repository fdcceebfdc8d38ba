#include "pdbot/bot_player.h"

#include <cmath>
#include <limits>

#include "level/game_level.h"
#include "objects/actor.h"
#include "objects/enemy.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pdbot {
namespace {

constexpr float ShotReach = 220;    // a seed flies 240 px in its 0.6 s
constexpr float LevelSlack = 20;    // feet lines this close: the shot meets the monster
constexpr float StompFrom = 70;     // jump at a stunned monster from this far
constexpr float KeepAway = 56;      // too close to a monster that is awake
constexpr float ArriveSlack = 5;
constexpr float AirSlack = 4;

float FeetX(const pd::TWalking& w) { return w.X + (w.FootLeft + w.FootRight) * 0.5f; }
float FeetY(const pd::TWalking& w) { return w.Y + float(w.BoxBottom); }

bool Awake(const pd::TEnemy& m) { return m.Visible && !m.Killed && !m.Stunned(); }

int Tiles(const pd::TSpriteEngine& engine) {
  int n = 0;
  for (int i = 0; i < engine.Count(); ++i)
    if (const pd::TTile* t = engine.Sprite(i)->AsTile(); t && !t->Killed && t->CanCollide) ++n;
  return n;
}

}  // namespace

TBotKeys TBotPlayer::Decide(const pd::TGameLevel& level) {
  const pd::TActor* me = level.Actor;
  if (!me || me->State == pd::Dying || !level.Active) return {};
  const int tiles = Tiles(level.Engine);
  if (tiles != TileCount) {
    Map.Build(level.Engine);
    TileCount = tiles;
  }
  if (me->JumpPhase != pd::Grounded) return InAir(*me);
  Steering = false;
  Bounced = false;
  return OnGround(*me, level);
}

TBotKeys TBotPlayer::WalkTo(float feetX, float x, float slack) const {
  TBotKeys k;
  if (x > feetX + slack) k.Right = true;
  else if (x < feetX - slack) k.Left = true;
  return k;
}

TBotKeys TBotPlayer::InAir(const pd::TActor& me) {
  if (!Steering) return {};
  if (Bounced && me.VelY < 0) return {};  // straight up off the spring, then over the ledge
  return WalkTo(FeetX(me), SteerX, AirSlack);
}

bool TBotPlayer::ShouldFire(const pd::TActor& me, const pd::TGameLevel& level, bool& faceLeft) const {
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (!m || !Awake(*m) || m->FadingIn()) continue;
    if (std::fabs(FeetY(*m) - FeetY(me)) > LevelSlack) continue;
    const float dx = FeetX(*m) - FeetX(me);
    if (std::fabs(dx) < ShotReach && std::fabs(dx) < best) {
      best = std::fabs(dx);
      faceLeft = dx < 0;
    }
  }
  return best < ShotReach;
}

TBotPlayer::TTarget TBotPlayer::ChooseTarget(const pd::TActor& me, int mySurface, const pd::TGameLevel& level) const {
  TTarget best;
  float bestCost = std::numeric_limits<float>::max();
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (!m || !m->Visible || m->Killed || m->JumpPhase != pd::Grounded) continue;
    const int s = Map.SurfaceOf(m->Ground);
    if (s < 0) continue;
    int steps = 0;
    TMove move;
    if (s != mySurface && !Map.FirstMove(mySurface, s, move, &steps)) continue;
    // Stunned monsters first: they are the ones that can be finished.
    const float cost = float(steps) * 300 + std::fabs(FeetX(*m) - FeetX(me)) + (m->Stunned() ? 0 : 2000);
    if (cost < bestCost) {
      bestCost = cost;
      best = {m, s, FeetX(*m)};
    }
  }
  return best;
}

TBotKeys TBotPlayer::OnGround(const pd::TActor& me, const pd::TGameLevel& level) {
  const float x = FeetX(me);
  const int here = Map.SurfaceOf(me.Ground);
  bool faceLeft = false;
  const bool fire = ShouldFire(me, level, faceLeft);

  const TTarget target = here >= 0 ? ChooseTarget(me, here, level) : TTarget{};
  TBotKeys keys;
  if (!target.Monster) {
    // Nothing to go for: turn to whatever is level with him and shoot.
    if (fire && faceLeft != me.FacesLeft()) (faceLeft ? keys.Left : keys.Right) = true;
    keys.Fire = fire;
    return keys;
  }
  if (target.Surface == here) {
    const float dx = target.FeetX - x;
    if (target.Monster->Stunned()) {
      keys = WalkTo(x, target.FeetX, ArriveSlack);
      if (std::fabs(dx) < StompFrom) {
        keys.Jump = true;
        Steering = true;
        SteerX = target.FeetX;
      }
    } else if (fire) {
      // Face it and shoot; back off a step when it is about to touch him.
      if (faceLeft != me.FacesLeft()) (faceLeft ? keys.Left : keys.Right) = true;
      else if (std::fabs(dx) < KeepAway) (faceLeft ? keys.Right : keys.Left) = true;
      keys.Fire = true;
    } else {
      keys = WalkTo(x, target.FeetX, ArriveSlack);
    }
  } else {
    TMove move;
    Map.FirstMove(here, target.Surface, move);
    // Of the ways onto that surface, the nearest take-off.
    for (const TMove& m : Map.Moves[size_t(here)])
      if (m.To == move.To && std::fabs(m.TakeOffX - x) < std::fabs(move.TakeOffX - x)) move = m;
    if (move.Kind == TMove::Drop) {
      keys = WalkTo(x, move.LandX, 0);
      Steering = true;
      SteerX = move.LandX;
    } else if (std::fabs(move.TakeOffX - x) > ArriveSlack) {
      keys = WalkTo(x, move.TakeOffX, ArriveSlack);
    } else {
      keys.Jump = true;
      if (move.Dir > 0) keys.Right = true;
      if (move.Dir < 0) keys.Left = true;
      Steering = true;
      SteerX = move.LandX;
      Bounced = move.Kind == TMove::Bounce;
    }
    keys.Fire = fire && faceLeft == me.FacesLeft();
  }
  // Stuck against something for a while: a jump frees him.
  StuckFor = std::fabs(me.X - LastX) < 0.01f && (keys.Left || keys.Right) ? StuckFor + 1 : 0;
  LastX = me.X;
  if (StuckFor > 100) {
    keys.Jump = true;
    StuckFor = 0;
  }
  return keys;
}

}  // namespace pdbot
