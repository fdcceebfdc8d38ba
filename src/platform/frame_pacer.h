#pragma once
#include <cstdint>

namespace pd {

// The idle-driven frame clock's cap: at most MaxFps ticks per second. If less than 1/MaxFps
// has passed since the previous tick, the idle handler sleeps the remainder first.
class TFramePacer {
 public:
  // Microseconds to sleep before the next tick may run, given the time now in microseconds.
  uint64_t WaitBefore(uint64_t nowMicros, int maxFps) const {
    if (!HasTicked || maxFps <= 0) return 0;
    const uint64_t period = 1000000u / uint64_t(maxFps);
    const uint64_t since = nowMicros - LastTickMicros;
    return since >= period ? 0 : period - since;
  }
  void Ticked(uint64_t nowMicros) {
    LastTickMicros = nowMicros;
    HasTicked = true;
  }

 private:
  uint64_t LastTickMicros = 0;
  bool HasTicked = false;
};

// While the frame clock is disabled the idle handler only sleeps this long per pass.
constexpr uint32_t DisabledClockSleepMs = 5;

}  // namespace pd
