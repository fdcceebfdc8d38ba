#pragma once
#include <array>
#include <string>
#include <string_view>

#include "objects/bonus_hooks.h"
#include "objects/jumper_sprite.h"
#include "particles/particle_handle.h"

namespace pd {

class TBonusLinks;

// The glow behind a released bonus, and the sparkle where a collected one arrives.
inline constexpr std::string_view BonusGlowEffect = "bonus_stand.pss";
inline constexpr std::string_view BonusArrivalEffect = "bonus_dead.pss";
// A bonus's picture: "bonus" + its kind while carried; the released one adds "b".
inline constexpr std::string_view BonusImagePrefix = "bonus";
inline constexpr std::string_view ReleasedSuffix = "b";
// The kinds the birds bring (points, heart, life, long shots, fast player, slow monsters,
// stun all, no fire).
inline constexpr std::array<int, 8> BonusKinds{1, 2, 3, 6, 11, 12, 13, 14};

// A bonus: carried under a bird, released by a shot (it hops, falls, rests and glows for 10 s,
// blinking in the last 4), then collected by the farmer and flown to its place in the
// heads-up display, where the rest of its effect happens. Whatever ends a collected bonus's
// flight (arrival, its 60 s, the level cleared) applies that effect, once.
class TBonus : public TJumperSprite, public TPickup {
 public:
  static constexpr float FrameRate = 6;
  static constexpr float WaitTime = 10;    // seconds a released bonus waits to be picked up
  static constexpr float BlinkTime = 4;    // ... blinking in the last of them
  static constexpr float BlinkRate = 5;    // shown while round(TimeLeft * 5) is even
  static constexpr float HopGravity = 1150, HopImpulse = 10, HopFallLimit = 280;
  static constexpr float FlightStartSpeed = 300, FlightMaxSpeed = 1000, FlightAcceleration = 500;
  static constexpr float ArrivalDistance = 5;

  TBonus(TSpriteEngine& engine, TBonusLinks* links);

  int BonusNumber = 0;
  TParticleHandle GlowEffect;
  float TargetX = 0, TargetY = 0;
  int BonusWidth = 0, BonusHeight = 0;
  bool Flying = false;
  bool Carried = false;
  float TimeLeft = 0;

  void SetBonusNumber(int n);
  // Let go by its carrier: the released picture, a small hop, 10 s to be picked up, the glow.
  void Release();
  void Collect(TActor& by) override;
  // The effect on arrival.
  void ApplyBonus();

  void Advance(float dt) override;
  void Kill() override;
  void Paint() override;

 private:
  void Land();
  TPoint2 Center() const;

  TBonusLinks* Links;
};

}  // namespace pd
