#pragma once
#include <cstdint>
#include <string_view>

#include "objects/sprite.h"

namespace pd {

enum TPlayMode : uint8_t { pmForward = 0, pmBackward = 1, pmPingPong = 2 };

// A sprite that steps through frames FirstFrame .. FirstFrame + FrameCount - 1.
class TAnimatedSprite : public TSprite {
 public:
  explicit TAnimatedSprite(TSpriteEngine& engine) : TSprite(engine) {}

  bool Animating = true;
  bool Looping = true;
  int FirstFrame = 0;
  int FrameCount = 0;
  float FrameRate = 0;  // frames per second
  float FramePos = 0;
  bool EndReached = false;
  uint8_t PlayMode = pmForward;

  // Leaves FramePos alone, so calling it every tick with the same values keeps the animation
  // running; callers that want a restart set FramePos themselves.
  virtual void SetAnimation(std::string_view image, int firstFrame, int frameCount, float frameRate,
                            bool looping, bool mirror, bool animating, uint8_t playMode);
  void Advance(float dt) override { AnimationStep(dt); }

 protected:
  // The first part of every animated sprite's Advance.
  void AnimationStep(float dt);

 private:
  bool PingPongFar = false;   // a one-shot ping-pong reached its far end
  bool PingPongBack = false;  // ... and came back to its first frame
};

}  // namespace pd
