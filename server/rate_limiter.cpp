#include "rate_limiter.h"

#include <algorithm>

namespace pd::scores {

bool TRateLimiter::Allow(const std::string& client, int64_t nowMs) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  ForgetIdle(nowMs);
  auto [it, added] = buckets_.try_emplace(client, TBucket{burst_, nowMs});
  TBucket& b = it->second;
  b.Tokens = std::min(burst_, b.Tokens + double(nowMs - b.LastMs) * perMinute_ / 60000.0);
  b.LastMs = nowMs;
  if (b.Tokens < 1.0) return false;
  b.Tokens -= 1.0;
  return true;
}

// A bucket that has refilled completely says nothing a new one would not: dropping those once
// a minute bounds the memory a flood of addresses can take.
void TRateLimiter::ForgetIdle(int64_t nowMs) {
  if (nowMs - lastSweepMs_ < 60000) return;
  lastSweepMs_ = nowMs;
  const double refillMs = burst_ * 60000.0 / perMinute_;
  std::erase_if(buckets_, [&](const auto& kv) { return double(nowMs - kv.second.LastMs) >= refillMs; });
}

}  // namespace pd::scores
