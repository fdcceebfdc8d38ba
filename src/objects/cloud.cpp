#include "objects/cloud.h"

#include "app/random.h"

namespace pd {
namespace {
constexpr int CloudZ = -100;  // behind everything
constexpr float LeaveMargin = 100;
constexpr float LeaveRight = 900, LeaveBottom = 700;
}  // namespace

TCloud::TCloud(TSpriteEngine& engine, std::string_view image, int& cloudCount)
    : TPlayerSprite(engine), CloudCount(cloudCount) {
  SetImageName(image);
  SetAlpha(200 + Random(56));
  ScaleX = 0.7f + 1.5f * RandomFloat();
  ScaleY = 0.8f + 0.4f * RandomFloat();
  SetX(-float(FrameWidth()) * ScaleX - float(Random(100)));  // just off the left edge
  SetY(float(Random(300) - 50));
  SetZ(CloudZ);
  VelX = float(5 + Random(30));
  VelY = 0;
  VisibleArea = {-1000, -1000, 3000, 3000};
  ++CloudCount;
}

void TCloud::Advance(float dt) {
  VelocityMotion(dt);
  if ((VelX > 0 && X > LeaveRight) || (VelY > 0 && Y > LeaveBottom) ||
      (VelX < 0 && X < -float(FrameWidth()) * ScaleX - LeaveMargin) ||
      (VelY < 0 && Y < -float(FrameHeight()) * ScaleY - LeaveMargin))
    Kill();
}

void TCloud::Kill() {
  // Counted once, even when a cloud that drifted off is killed again before it is freed.
  if (!Killed) --CloudCount;
  TPlayerSprite::Kill();
}

}  // namespace pd
