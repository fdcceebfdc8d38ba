#include "pdbot/bot_player.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "level/game_level.h"
#include "objects/actor.h"
#include "objects/bonus.h"
#include "objects/cartridge.h"
#include "objects/enemy.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pdbot {
namespace {

constexpr float ShotReach = 220;    // a seed flies 240 px in its 0.6 s
// The seed flies 6..16 px above his feet: it meets monsters whose feet are this much
// higher (negative) or lower than his.
constexpr float ShotAbove = -12, ShotBelow = 36;
constexpr float StompFrom = 70;     // jump at a stunned monster from this far
constexpr float LandingRoom = 70;   // land no nearer than this to a monster that is awake
constexpr float ArriveSlack = 5;
constexpr int PadlockBonus = 14;     // no shooting for a while: never picked up on purpose
constexpr float PadlockJumpFrom = 50;
constexpr int FetchLimit = 400;
constexpr float BonusReach = 220, BonusLevel = 12;  // a bonus this near on his floor is fetched
constexpr float LureRiseMin = 40, LureRiseMax = 160, LureAcross = 220, LureInside = 20;
constexpr float GuardedRoom = 80;   // no jumping up to land this near an awake monster
constexpr int RetreatLimit = 800;    // frames of backing off before he shoots anyway
// A monster's shot (400 px/s) this close is jumped: his feet clear it about 0.1 s after take-off.
constexpr float DodgeFrom = 70, ShotPassing = 10;
constexpr float AirSlack = 4;

float FeetX(const pd::TWalking& w) { return w.X + (w.FootLeft + w.FootRight) * 0.5f; }
float FeetY(const pd::TWalking& w) { return w.Y + float(w.BoxBottom); }
float BoxLeft(const pd::TWalking& w) { return w.X + float(w.BoxLeft); }
float BoxRight(const pd::TWalking& w) { return w.X + float(w.BoxRight); }

bool Awake(const pd::TEnemy& m) { return m.Visible && !m.Killed && !m.Stunned(); }

int Tiles(const pd::TSpriteEngine& engine) {
  int n = 0;
  for (int i = 0; i < engine.Count(); ++i)
    if (const pd::TTile* t = engine.Sprite(i)->AsTile(); t && !t->Killed && t->CanCollide) ++n;
  return n;
}

// The ways of playing the bot knows: how near a monster may come, how long he waits. One that
// fails a level may clear it another way; each is a player's style, none reads more.
constexpr TBotStyle Styles[] = {
    // threat, panic, keep away, lure after, wait to land
    {170, 90, 150, 600, 300},
    {200, 110, 190, 300, 150},
    {140, 70, 120, 1000, 600},
    {170, 90, 150, 400, 0},
};

}  // namespace

int TBotPlayer::StyleCount() { return int(std::size(Styles)); }

TBotPlayer::TBotPlayer(int style) : Style(Styles[size_t(style) % std::size(Styles)]) {}

TBotKeys TBotPlayer::Decide(const pd::TGameLevel& level) {
  const pd::TActor* me = level.Actor;
  if (!me || me->State == pd::Dying || !level.Active) return {};
  const int tiles = Tiles(level.Engine);
  if (tiles != TileCount) {
    Map.Build(level.Engine);
    TileCount = tiles;
  }
  if (me->JumpPhase != pd::Grounded) return InAir(*me, level);
  Steering = false;
  Bounced = false;
  SteerSurface = -1;
  TBotKeys keys = OnGround(*me, level);
  StepOverPadlock(*me, level, keys);
  return keys;
}

namespace {
// A bonus let go by its bird and lying on the ground level with feet line `feetY`.
bool LyingLevelWith(const pd::TBonus& b, float feetY) {
  return b.Visible && !b.Killed && !b.Carried && !b.Flying && b.JumpPhase == pd::Grounded &&
         std::fabs(b.Y + float(b.BonusHeight) - feetY) < BonusLevel;
}
float MiddleX(const pd::TBonus& b) { return b.X + float(b.BonusWidth) / 2; }
}  // namespace

bool TBotPlayer::GoForBonus(const pd::TActor& me, int surface, const pd::TGameLevel& level, TBotKeys& keys) {
  if (surface < 0) return false;
  const TSurface& s = Map.Surfaces[size_t(surface)];
  const float x = FeetX(me);
  const pd::TBonus* best = nullptr;
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* b = dynamic_cast<const pd::TBonus*>(level.Engine.Sprite(i));
    if (!b || b->BonusNumber == PadlockBonus || !LyingLevelWith(*b, FeetY(me))) continue;
    const float bx = MiddleX(*b);
    if (bx < s.Left || bx > s.Right || std::fabs(bx - x) > BonusReach) continue;
    if (!best || std::fabs(bx - x) < std::fabs(MiddleX(*best) - x)) best = b;
  }
  // One he cannot get to (behind a wall) is given up after a while, until it is gone.
  if (!best || ++FetchingFor > FetchLimit) {
    if (!best) FetchingFor = 0;
    return false;
  }
  keys = WalkTo(x, MiddleX(*best), 2);
  return true;
}

void TBotPlayer::StepOverPadlock(const pd::TActor& me, const pd::TGameLevel& level, TBotKeys& keys) const {
  if (!keys.Left && !keys.Right) return;
  const float x = FeetX(me), dir = keys.Right ? 1.0f : -1.0f;
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* b = dynamic_cast<const pd::TBonus*>(level.Engine.Sprite(i));
    if (!b || b->BonusNumber != PadlockBonus || !LyingLevelWith(*b, FeetY(me))) continue;
    const float ahead = (MiddleX(*b) - x) * dir;
    if (ahead > 0 && ahead < PadlockJumpFrom) keys.Jump = true;
  }
}

TBotKeys TBotPlayer::WalkTo(float feetX, float x, float slack) const {
  TBotKeys k;
  if (x > feetX + slack) k.Right = true;
  else if (x < feetX - slack) k.Left = true;
  return k;
}

void TBotPlayer::Steer(float x, int surface) {
  Steering = true;
  SteerX = x;
  SteerSurface = surface;
}

TBotKeys TBotPlayer::InAir(const pd::TActor& me, const pd::TGameLevel& level) {
  // Passing level with an awake monster he faces: a shot on the way (it stuns the one he may
  // land beside).
  bool faceLeft = false;
  TBotKeys keys;
  keys.Fire = Nearest(me, level, ShotReach, faceLeft) && faceLeft == me.FacesLeft();
  if (!Steering) return keys;
  if (Bounced && me.VelY < 0) return keys;  // straight up off the spring, then over the ledge
  // Coming down next to a monster that is awake costs a life: land further from it.
  if (SteerSurface >= 0 && me.VelY > 0) {
    const TSurface& s = Map.Surfaces[size_t(SteerSurface)];
    for (int i = 0; i < level.Engine.Count(); ++i) {
      const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
      if (!m || !Awake(*m) || Map.SurfaceOf(m->Ground) != SteerSurface) continue;
      const float mx = FeetX(*m);
      if (std::fabs(mx - SteerX) >= LandingRoom) continue;
      const float left = mx - LandingRoom, right = mx + LandingRoom;
      const bool roomLeft = left > s.Left + 10, roomRight = right < s.Right - 10;
      if (roomLeft && (!roomRight || std::fabs(left - SteerX) < std::fabs(right - SteerX))) SteerX = left;
      else if (roomRight) SteerX = right;
    }
  }
  const bool fire = keys.Fire;
  keys = WalkTo(FeetX(me), SteerX, AirSlack);
  keys.Fire = fire;
  return keys;
}

const pd::TEnemy* TBotPlayer::Nearest(const pd::TActor& me, const pd::TGameLevel& level, float reach,
                                       bool& faceLeft) const {
  float best = std::numeric_limits<float>::max();
  const pd::TEnemy* nearest = nullptr;
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (!m || !Awake(*m) || m->FadingIn()) continue;
    const float dy = FeetY(*m) - FeetY(me);
    if (dy < ShotAbove || dy > ShotBelow) continue;
    const float dx = FeetX(*m) - FeetX(me);
    if (std::fabs(dx) < reach && std::fabs(dx) < best) {
      best = std::fabs(dx);
      faceLeft = dx < 0;
      nearest = m;
    }
  }
  return nearest;
}

bool TBotPlayer::ShotComing(const pd::TActor& me, const pd::TGameLevel& level) const {
  const pd::TRect& body = me.CollideRect;
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* shot = dynamic_cast<const pd::TCartridge*>(level.Engine.Sprite(i));
    if (!shot || shot->Killed || !shot->Visible || !(shot->Targets & pd::TCartridge::TargetPlayer)) continue;
    const float top = shot->Y, bottom = shot->Y + float(shot->ShotHeight);
    if (bottom < float(body.Top) || top > float(body.Bottom)) continue;
    const float gap = shot->Mirror ? shot->X - float(body.Right) : float(body.Left) - (shot->X + float(shot->ShotWidth));
    if (gap > -ShotPassing && gap < DodgeFrom) return true;
  }
  return false;
}

TBotPlayer::TTarget TBotPlayer::ChooseTarget(const pd::TActor& me, int mySurface, const pd::TGameLevel& level) const {
  TTarget best;
  float bestCost = std::numeric_limits<float>::max();
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (!m || !m->Visible || m->Killed || m->JumpPhase != pd::Grounded) continue;
    const int s = Map.SurfaceOf(m->Ground);
    if (s < 0) continue;
    // Stunned under a low plank it cannot be landed on: wait for it to come out.
    float landX = FeetX(*m);
    const bool open = Map.OpenAbove(BoxLeft(*m), BoxRight(*m), FeetY(*m), &landX);
    if (m->Stunned() && !open) continue;
    int steps = 0;
    TMove move;
    if (s != mySurface && !Map.FirstMove(mySurface, s, move, &steps)) continue;
    // Stunned monsters first: they are the ones that can be finished.
    // ... and one under cover last: shot there, it could not be finished.
    const float cost = float(steps) * 300 + std::fabs(FeetX(*m) - FeetX(me)) + (m->Stunned() ? 0 : 2000) +
                       (open ? 0 : 5000);
    if (cost < bestCost) {
      bestCost = cost;
      best = {m, s, landX};
    }
  }
  return best;
}

bool TBotPlayer::Guarded(int surface, float landX, const pd::TGameLevel& level) const {
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (m && Awake(*m) && Map.SurfaceOf(m->Ground) == surface && std::fabs(FeetX(*m) - landX) < GuardedRoom)
      return true;
  }
  return false;
}

TBotKeys TBotPlayer::Travel(const pd::TActor& me, int here, int surface, const pd::TGameLevel& level) {
  const float x = FeetX(me);
  TBotKeys keys;
  TMove move;
  if (!Map.FirstMove(here, surface, move)) return keys;
  // Of the ways onto that surface, the nearest take-off.
  for (const TMove& m : Map.Moves[size_t(here)])
    if (m.To == move.To && m.Kind == move.Kind && std::fabs(m.TakeOffX - x) < std::fabs(move.TakeOffX - x))
      move = m;
  if (move.Kind == TMove::Drop) {
    keys = WalkTo(x, move.LandX, 0);
    Steer(move.LandX, move.To);
  } else if (std::fabs(move.TakeOffX - x) > ArriveSlack) {
    keys = WalkTo(x, move.TakeOffX, ArriveSlack);
  } else if (Guarded(move.To, move.LandX, level) && ++GuardedFor < Style.GuardedWait) {
    // An awake monster where he would land: wait a little for it to walk off.
  } else {
    GuardedFor = 0;
    keys.Jump = true;
    if (move.Dir > 0) keys.Right = true;
    if (move.Dir < 0) keys.Left = true;
    Steer(move.LandX, move.To);
    Bounced = move.Kind == TMove::Bounce;
  }
  return keys;
}

TBotKeys TBotPlayer::OnGround(const pd::TActor& me, const pd::TGameLevel& level) {
  const float x = FeetX(me);
  const int here = Map.SurfaceOf(me.Ground);
  TBotKeys keys;
  bool faceLeft = false;
  bool anyLeft = false, anyOpen = false;
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (!m || !m->Visible || m->Killed) continue;
    anyLeft = true;
    anyOpen = anyOpen || Map.OpenAbove(BoxLeft(*m), BoxRight(*m), FeetY(*m));
  }
  IdleFor = anyLeft && !anyOpen ? IdleFor + 1 : 0;
  // A monster's shot about to reach him: over it.
  if (ShotComing(me, level)) {
    keys.Jump = true;
    keys.Fire = true;
    return keys;
  }
  // Every monster left stands where it could not be landed on once stunned: after a while,
  // wait above it, which makes a climber come up and others turn.
  if (IdleFor > Style.LureAfter && here >= 0) {
    int surface = -1;
    float spot = 0;
    if (LureSpot(me, here, level, surface, spot)) {
      if (surface != here) keys = Travel(me, here, surface, level);
      else keys = WalkTo(x, spot, ArriveSlack);
      if (Nearest(me, level, Style.PanicReach, faceLeft)) {
        if (faceLeft != me.FacesLeft()) (faceLeft ? keys.Left : keys.Right) = true;
        keys.Fire = true;
      }
      return Unstick(me, keys);
    }
  }
  // An awake monster close by on his floor first: turn to it and shoot; or, while it walks
  // under a low plank where it could not be landed on once stunned, back off and let it come
  // out, unless it is already too close.
  if (const pd::TEnemy* near = Nearest(me, level, Style.ThreatReach, faceLeft)) {
    const bool open = Map.OpenAbove(BoxLeft(*near), BoxRight(*near), FeetY(*near));
    const bool coming = near->FacesRight() == (FeetX(*near) < x);
    if (open || (coming && std::fabs(FeetX(*near) - x) < Style.PanicReach) || RetreatFor > RetreatLimit) {
      if (faceLeft != me.FacesLeft()) (faceLeft ? keys.Left : keys.Right) = true;
      keys.Fire = true;
      RetreatFor = 0;
      return keys;
    }
    RetreatFor += 1;
    (faceLeft ? keys.Right : keys.Left) = true;
    return keys;
  }
  // Stunned where it cannot be landed on and close: keep away, so as not to shoot it again
  // under the plank the moment it wakes.
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (!m || !m->Visible || m->Killed || !m->Stunned() || RetreatFor > RetreatLimit) continue;
    const float dx = FeetX(*m) - x, dy = FeetY(*m) - FeetY(me);
    if (std::fabs(dx) > Style.KeepAway || dy < ShotAbove || dy > ShotBelow ||
        Map.OpenAbove(BoxLeft(*m), BoxRight(*m), FeetY(*m)))
      continue;
    RetreatFor += 1;
    (dx < 0 ? keys.Right : keys.Left) = true;
    return keys;
  }
  RetreatFor = 0;
  if (GoForBonus(me, here, level, keys)) return keys;
  // Further off, a shot is worth it only where the stunned monster can then be landed on.
  const pd::TEnemy* inRange = Nearest(me, level, ShotReach, faceLeft);
  const bool fire = inRange && Map.OpenAbove(BoxLeft(*inRange), BoxRight(*inRange), FeetY(*inRange));
  const TTarget target = here >= 0 ? ChooseTarget(me, here, level) : TTarget{};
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
        Steer(target.FeetX, -1);
      }
    } else if (fire) {
      if (faceLeft != me.FacesLeft()) (faceLeft ? keys.Left : keys.Right) = true;
      keys.Fire = true;
    } else {
      keys = WalkTo(x, target.FeetX, ArriveSlack);
    }
  } else {
    keys = Travel(me, here, target.Surface, level);
    keys.Fire = fire && faceLeft == me.FacesLeft();
  }
  return Unstick(me, keys);
}

// Stuck against something for a while: a jump frees him.
TBotKeys TBotPlayer::Unstick(const pd::TActor& me, TBotKeys keys) {
  StuckFor = std::fabs(me.X - LastX) < 0.01f && (keys.Left || keys.Right) ? StuckFor + 1 : 0;
  LastX = me.X;
  if (StuckFor > 100) {
    keys.Jump = true;
    StuckFor = 0;
  }
  return keys;
}

bool TBotPlayer::LureSpot(const pd::TActor& me, int here, const pd::TGameLevel& level, int& surface,
                          float& spot) const {
  float bestCost = std::numeric_limits<float>::max();
  for (int i = 0; i < level.Engine.Count(); ++i) {
    const auto* m = dynamic_cast<const pd::TEnemy*>(level.Engine.Sprite(i));
    if (!m || !m->Visible || m->Killed) continue;
    const int under = Map.SurfaceOf(m->Ground);
    const float mx = FeetX(*m), feet = FeetY(*m);
    for (int s = 0; s < int(Map.Surfaces.size()); ++s) {
      const TSurface& S = Map.Surfaces[size_t(s)];
      const float rise = feet - S.Top;
      if (s == under || rise < LureRiseMin || rise > LureRiseMax) continue;
      const float x = std::clamp(mx, S.Left + LureInside, S.Right - LureInside);
      if (std::fabs(x - mx) > LureAcross) continue;
      int steps = 0;
      TMove move;
      if (s != here && !Map.FirstMove(here, s, move, &steps)) continue;
      const float cost = float(steps) * 300 + std::fabs(x - FeetX(me));
      if (cost < bestCost) {
        bestCost = cost;
        surface = s;
        spot = x;
      }
    }
  }
  return surface >= 0;
}

}  // namespace pdbot
