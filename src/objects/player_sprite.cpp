/*
 * Builds a 256-entry cosine table once, on first use, and lets a byte heading index it directly.
 * Sine reuses the same table by adding 192, three quarters of a turn, which wraps within the byte.
 * SetSpeed and Accelerate rebuild the velocity from Heading and Speed, and Advance moves the
 * sprite by that velocity.
 */
#include "objects/player_sprite.h"

#include <array>
#include <cmath>
#include <numbers>

namespace pd {
namespace {
const std::array<float, 256>& CosTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = float(std::cos(double(i) * 2.0 * std::numbers::pi / 256.0));
    return t;
  }();
  return table;
}
}  // namespace

float HeadingCos(uint8_t heading) { return CosTable()[heading]; }
// Heading 64 (down): 64 + 192 wraps to 0, whose cosine is 1, so the sine is 1 and Y grows.
float HeadingSin(uint8_t heading) { return CosTable()[uint8_t(heading + 192)]; }

void TPlayerSprite::SetSpeed(float v) {
  if (v > MaxSpeed) v = MaxSpeed;
  else if (v < MinSpeed) v = MinSpeed;
  Speed = v;
  VelX = HeadingCos(Heading) * Speed;
  VelY = HeadingSin(Heading) * Speed;
}

void TPlayerSprite::Accelerate(float dt) {
  // Accelerate only raises Speed up to MaxSpeed; once at the cap it returns early, leaving VelX
  // and VelY as they were.
  if (Speed == MaxSpeed) return;
  Speed += Acceleration * dt;
  if (Speed > MaxSpeed) Speed = MaxSpeed;
  VelX = HeadingCos(Heading) * Speed;
  VelY = HeadingSin(Heading) * Speed;
}

void TPlayerSprite::VelocityMotion(float dt) {
  AnimationStep(dt);
  SetX(X + VelX * dt);
  SetY(Y + VelY * dt);
}

void TPlayerSprite::Advance(float dt) { VelocityMotion(dt); }

}  // namespace pd
