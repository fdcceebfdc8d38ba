/*
 * Runs the farmer, a walking sprite whose body and legs can be two sprites. Each Advance reads the
 * held actions through TPlayLinks, moves him, fires and requests jumps, runs WalkingUpdate, and
 * then calls SetState again so that the picture matches his state and jump phase. SetState picks
 * the body image and the legs' animation, and ApplyBox then rebuilds the collision box and the
 * feet so that the feet stay put when the picture changes. The legs sprite is created in the
 * constructor, follows the body's position and is drawn one Z behind it. A fall below FallLine, or
 * the end of the death animation, raises a lost life.
 */
#include "objects/actor.h"

#include "app/game_globals.h"
#include "app/screen_states.h"
#include "objects/cartridge.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"

namespace pd {
namespace {

constexpr float FireRate = 10, WalkRate = 5, IdleRate = 5, DeadRate = 7, FrontRate = 5, LegsRate = 10;
constexpr float LegsBelowBody = 40;
constexpr float LegsShiftLeft = 16;  // facing left the legs sit under the right part of the body
// The walking and shooting bodies: the blaster is outside the box.
constexpr int BodyLeftFacingLeft = 15, BodyRightFacingRight = 36;
constexpr float FootHalfSpan = 2;
constexpr int FeetSink = 3;  // the feet line lies this far above the bottom of the picture
constexpr float ActorGravity = 1150, ActorFallLimit = 280;
constexpr float StartX = 400, StartY = 300;

bool FacingLeft(uint8_t s) { return s == IdleLeft || s == WalkLeft; }
bool IsFireImage(std::string_view image) { return image == FireLeft || image == FireRight; }

}  // namespace

// The level caption counts as play, so SetHealth, walking, firing and jumping also work while it
// shows.
bool InPlay() { return Game.ScreenState == Playing || Game.ScreenState == LevelCaption; }

TActor::TActor(TSpriteEngine& engine, TPlayLinks* links) : TWalking(engine), Links(links) {
  SetX(StartX);
  SetY(StartY);
  Ground = nullptr;
  Legs = &engine.Create<TAnimatedSprite>();
  Legs->Visible = false;
  CollideMode = cmRectangle;
  Animating = true;
  CanCollide = true;
  Gravity = ActorGravity;
  JumpImpulse = JumpImpulseNormal;
  FallLimit = ActorFallLimit;
  SetJumpPhase(Falling);
  SetState(IdleRight);
  // SetHealth does nothing outside play, so this call only sets the health when he is built during
  // play.
  SetHealth(0);
  MuzzleY = 28;
  MuzzleX = FacesLeft() ? 0 : FrameWidth();
}

bool TActor::Held(TPlayLinks::TAction action) const { return Links && Links->ActionHeld(action); }

void TActor::PlaySound(std::string_view name) {
  if (Links) Links->PlaySound(name);
}

void TActor::SetHealth(float h) {
  // Only a negative health starts the death; a health of exactly 0 does not.
  if (!InPlay()) return;
  Health = h;
  if (h < 0) SetState(Dying);
}

void TActor::SetZ(int z) {
  TWalking::SetZ(z);
  if (Legs) Legs->SetZ(z - 1);  // the legs are drawn just behind the body
}

void TActor::Kill() {
  if (Legs) Legs->Kill();
  TWalking::Kill();
}

void TActor::ForgetSprite(const TSprite& freed) {
  // Clears the pointer to the legs once they are freed, so Kill, SetZ and ApplyBox stop using it.
  if (Legs == &freed) Legs = nullptr;
  TWalking::ForgetSprite(freed);
}

void TActor::Animate(std::string_view image, float rate, bool looping) {
  SetImageName(image);
  SetAnimation(image, 0, ImagePatternCount(), rate, looping, false, true, pmForward);
}

void TActor::SetState(uint8_t s) {
  const uint8_t old = State;
  // Before the first image exists, hadImage is false, and ApplyBox then does not move X to keep
  // the feet in place.
  const bool hadImage = !ImageName.empty();
  const float oldFootLeft = FootLeft;
  State = s;
  if (s < Dying) {
    const bool left = FacingLeft(s);
    // The shot pose lasts until the fire animation reaches its last frame, even after the fire key
    // is released.
    const bool shotPose = Firing || (IsFireImage(ImageName) && FramePos < float(FrameCount - 1));
    if (shotPose) {
      Animate(left ? FireLeft : FireRight, FireRate, Firing);
      SplitBody = true;
      LegsOffsetX = left ? LegsShiftLeft : 0;
      LegsOffsetY = LegsBelowBody;
      IdleTime = 0;
    } else if (s < WalkLeft && IdleTime >= IdleAfter) {
      // The same threshold as the idle timer's: at exactly 10 s he idles.
      Animate(left ? IdleImageLeft : IdleImageRight, IdleRate, true);
      SplitBody = false;
    } else {
      if (s < WalkLeft && JumpPhase == Grounded && !JumpRequest) {
        // A tiny positive value starts the count, because Advance only counts while IdleTime is
        // between 0 and IdleAfter.
        if (!(IdleTime > 0)) IdleTime = 0.0001f;  // starts the idle count
      } else {
        IdleTime = 0;
      }
      Animate(left ? WalkBodyLeft : WalkBodyRight, WalkRate, true);
      SplitBody = true;
      LegsOffsetX = left ? LegsShiftLeft : 0;
      LegsOffsetY = LegsBelowBody;
    }
    if (SplitBody && Legs) {
      // The legs animate while he walks, jumps or falls; standing freezes them on frame 0.
      if (JumpRequest || JumpPhase != Grounded || s >= WalkLeft) {
        Legs->SetImageName(LegsImage);
        Legs->SetAnimation(LegsImage, 0, Legs->ImagePatternCount(), LegsRate, true, left, true, pmForward);
      } else {
        Legs->SetAnimation(LegsImage, 0, 1, 0, false, left, false, pmForward);
        Legs->FramePos = 0;  // standing: the first frame of the walk
        Legs->SetFrame(0);
      }
    }
  } else if (s == Dying) {
    // The death setup runs once: the repeated SetState(Dying) calls from Advance leave the death
    // animation running.
    if (old != Dying) {
      SetJumpPhase(Falling);  // the body drops to the ground
      Animate(FacingLeft(old) ? DeadLeft : DeadRight, DeadRate, false);
      FramePos = 0;
      Firing = false;
      SplitBody = false;
      IdleTime = 0;
      PlaySound("dead");
    }
  } else if (s == Front) {
    Animate(FrontImage, FrontRate, true);
    SplitBody = false;
    IdleTime = 0;
  }
  // The muzzle follows the facing in every pose, so the first shot after a turn leaves from
  // the blaster, not from behind his back.
  MuzzleX = FacesLeft() ? 0 : FrameWidth();
  ApplyBox(oldFootLeft, hadImage);
}

void TActor::ApplyBox(float oldFootLeft, bool hadImage) {
  BoxLeft = 0;
  BoxRight = FrameWidth();
  // The walking and shooting bodies narrow the box so that it leaves out the blaster.
  if (ImageName == FireLeft || ImageName == WalkBodyLeft) BoxLeft = BodyLeftFacingLeft;
  if (ImageName == FireRight || ImageName == WalkBodyRight) BoxRight = BodyRightFacingRight;
  BoxTop = 0;
  if (Legs) Legs->Visible = SplitBody && Visible;
  if (SplitBody && Legs) {
    // With legs 40 px wide facing left (offset 16), half is 36 and the feet span 34 to 38; facing
    // right, the feet span 18 to 22.
    const float half = float(Legs->FrameWidth()) * 0.5f + LegsOffsetX;
    FootLeft = float(RoundI(half - FootHalfSpan));
    FootRight = float(RoundI(half + FootHalfSpan));
    BoxBottom = RoundI(float(Legs->FrameHeight()) + LegsOffsetY - float(FeetSink));
  } else {
    const float half = float(FrameWidth()) * 0.5f;
    FootLeft = float(RoundI(half - FootHalfSpan));
    FootRight = float(RoundI(half + FootHalfSpan));
    BoxBottom = FrameHeight() - FeetSink;
  }
  // When turning from left to right, FootLeft goes from 34 to 18 and X grows by 16, so the feet do
  // not jump.
  if (hadImage) SetX(X + oldFootLeft - FootLeft);  // the feet stay where they were
  if (SplitBody && Legs) {
    Legs->SetX(X + LegsOffsetX);
    Legs->SetY(Y + LegsOffsetY);
  }
}

void TActor::Fire() {
  // Advance lowers FireCooldown every tick, and each shot resets it to Game.FireInterval.
  if (FireCooldown > 0) return;
  LaunchShot(Engine(), {ShotImage, X + float(MuzzleX), Y + float(MuzzleY), Z() + 1, FacesLeft(), Game.ShotLife,
                       1.0f, TCartridge::TargetMonsters});
  FireCooldown = Game.FireInterval;
  Firing = true;
  PlaySound("shot");
}

void TActor::Respawn() {
  SetX(SpawnX);
  SetY(SpawnY);
  SetZ(SpawnZ);
  VelX = VelY = 0;
  JumpRequest = false;
  CanCollide = true;
  SetState(SpawnFacing < 0 ? IdleLeft : IdleRight);
  SetJumpPhase(Falling);
  // Directly, not through SetHealth: the respawn after a lost life happens outside play.
  Health = FullHealth;
}

void TActor::Blink(float dt) {
  if (!(InvulnTime > 0)) return;
  InvulnTime -= dt;
  // The blinking also ends at once when he dies, leaving him visible.
  if (InvulnTime < 0 || State == Dying) {
    InvulnTime = 0;
    Visible = true;
    if (Legs) Legs->Visible = SplitBody;
  } else {
    Visible = RoundI(InvulnTime * 4) % 2 == 0;  // toggles every quarter second
    // The legs blink with the body only while they are shown as a separate sprite.
    if (Legs) Legs->Visible = Visible && SplitBody;
  }
}

void TActor::ReadWalkKeys() {
  const bool play = InPlay();
  if (play && Held(TPlayLinks::ActionRight)) SetState(WalkRight);
  else if (State == WalkRight) SetState(IdleRight);
  if (play && Held(TPlayLinks::ActionLeft)) SetState(WalkLeft);  // both keys: he walks left
  else if (State == WalkLeft) SetState(IdleLeft);
}

void TActor::Advance(float dt) {
  SnapshotBox();
  FireCooldown -= dt;
  Blink(dt);
  // When the count reaches IdleAfter, the current state is applied again so that SetState picks
  // the idle pose.
  if (IdleTime > 0 && IdleTime < IdleAfter) {
    IdleTime += dt;
    if (IdleTime >= IdleAfter) SetState(State);  // the idle pose
  }
  if (State != Dying) ReadWalkKeys();
  const float step = WalkSpeed * dt * Game.PlayerSpeedFactor;
  if (State == WalkRight) SetX(X + step);
  else if (State == WalkLeft) SetX(X - step);

  const bool play = InPlay();
  const bool fireHeld = Held(TPlayLinks::ActionFire);
  const float noFire = Links ? Links->NoFireLeft() : 0;
  // He fires only with the key held, the no-fire bonus run out, the game in play and while he is
  // not dying.
  if (fireHeld && !(noFire > 0) && play && State != Dying) Fire();
  if (Firing && (!fireHeld || !play)) Firing = false;
  // Once he stops firing and the fire animation ends, the state is applied again to leave the shot
  // pose.
  if (!Firing && FramePos == float(FrameCount - 1) && IsFireImage(ImageName)) SetState(State);
  if (Held(TPlayLinks::ActionJump) && play && State != Dying && JumpPhase == Grounded) {
    JumpRequest = true;
    PlaySound("jump");
    IdleTime = 0;
  }

  WalkingUpdate(dt);
  // The pose is chosen again after WalkingUpdate, because the jump phase may have changed there.
  SetState(State);

  if (Y > FallLine || (State == Dying && FramePos == float(FrameCount - 1))) {
    // SetHealth takes effect only in play; in that case Respawn later sets FullHealth again
    // directly.
    SetHealth(FullHealth);
    if (Links) Links->RaiseLifeLost();
  }
  if (Legs) {
    // The legs are moved after the body's movement for this tick.
    Legs->SetX(X + LegsOffsetX);
    Legs->SetY(Y + LegsOffsetY);
  }
}

}  // namespace pd
