/*
 * Sets and steps the frame animation of a TAnimatedSprite. SetAnimation stores the image, frame
 * range, rate and play mode; AnimationStep moves the fractional FramePos by FrameRate * dt each
 * tick, then truncates it into Frame. Forward and backward play wrap or stop at the range ends,
 * and ping-pong turns by flipping the sign of FrameRate.
 */
#include "objects/animated_sprite.h"

#include "objects/rounding.h"

namespace pd {

void TAnimatedSprite::SetAnimation(std::string_view image, int firstFrame, int frameCount, float frameRate,
                                   bool looping, bool mirror, bool animating, uint8_t playMode) {
  SetImageName(image);
  FirstFrame = firstFrame;
  FrameCount = frameCount;
  FrameRate = frameRate;
  Looping = looping;
  Mirror = mirror;
  Animating = animating;
  PlayMode = playMode;
}

// While inactive or stopped, not even Frame is refreshed.
void TAnimatedSprite::AnimationStep(float dt) {
  if (!Active || !Animating) return;
  const float first = float(FirstFrame);
  const float end = float(FirstFrame + FrameCount);
  switch (PlayMode) {
    case pmBackward:
      FramePos -= FrameRate * dt;
      if (FramePos < first) {
        if (Looping) {
          FramePos = end - 1;
        } else {
          FramePos = first;
          Animating = false;
        }
      }
      break;
    case pmPingPong:
      FramePos += FrameRate * dt;
      if (Looping) {
        // kept: no clamping; the position may run a little past either end before it turns
        if (FramePos > end - 1 || FramePos < first) FrameRate = -FrameRate;
      } else {
        // A one-shot ping-pong stops once it has reached the far end and come back to FirstFrame.
        // With frames 0..3, PingPongFar is set when the truncated position is 4, and PingPongBack
        // when it later truncates to 0.
        if (FramePos > end || FramePos < first) FrameRate = -FrameRate;
        if (TruncI(FramePos) == FirstFrame + FrameCount) PingPongFar = true;
        if (PingPongFar && TruncI(FramePos) == FirstFrame) PingPongBack = true;
        if (PingPongFar && PingPongBack) {
          Animating = false;
          PingPongFar = PingPongBack = false;
        }
      }
      break;
    default:
      FramePos += FrameRate * dt;
      // With FirstFrame 0 and FrameCount 4, end is 4. A position of 4.2 sets EndReached; a looping
      // animation wraps to 0, and a one-shot one stays on frame 3.
      if (FramePos > end) {
        if (TruncI(FramePos) == FirstFrame + FrameCount) EndReached = true;
        if (Looping) {
          FramePos = first;
        } else {
          FramePos = end - 1;
          Animating = false;
        }
      }
      break;
  }
  Frame = TruncI(FramePos);
}

}  // namespace pd
