// The score counting up on the stage-complete screen (state 14) and the final score (21).
#include <charconv>

#include "app/main_window.h"

namespace pd {
namespace {

constexpr float StageCompleteShownAfter = 2.0f;
constexpr float CountUpStepSeconds = 0.02f;

// The shown value grows by the power of ten just under the distance left, so it never overshoots.
int CountUpStep(int left) {
  int step = 1;
  for (int limit = 100; step < 10000000 && left >= limit; limit *= 10) step *= 10;
  return step;
}

int ShownValue(const std::string& text) {
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

}  // namespace

void TForm1::UpdateScoreCountUp() {
  const bool stage = Game.ScreenState == StageComplete;
  const std::string_view label = stage ? "sc_score" : "yourscore";
  const std::string_view next = stage ? "b_stagecomplete_next" : "b_yourscore_next";
  if (!stage) {
    CountUpTime += FrameTime;
  } else if (StateTime > StageCompleteShownAfter) {
    CountUpTime += FrameTime;
    if (!ControlVisible("scr_stagecomplete")) {
      ShowScreen("scr_stagecomplete");
      SetCursorVisible(true);
      PlaySound("stagecomplete");
    }
  }
  const int score = GetScore();
  while (CountUpTime > CountUpStepSeconds) {
    CountUpTime -= CountUpStepSeconds;
    const int shown = ShownValue(ControlCaption(label));
    if (shown >= score) SetControlVisible(next, true);
    else SetControlCaption(label, std::to_string(shown + CountUpStep(score - shown)));
  }
  if (ReleasedYes()) {
    if (!ControlVisible(next)) SetControlCaption(label, std::to_string(score));  // Enter jumps to the end
    else if (stage) StageCompleteNext(nullptr);
    else YourScoreNext(nullptr);
  }
}

}  // namespace pd
