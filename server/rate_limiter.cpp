#include "rate_limiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>

namespace pd::scores {

std::string RateLimitKey(std::string_view address) {
  std::string a(address);
  // "[v6]" or "[v6]:port", as some proxies write it, and "v4:port".
  if (a.size() > 1 && a.front() == '[') {
    const size_t close = a.find(']');
    if (close != std::string::npos) a = a.substr(1, close - 1);
  } else if (std::count(a.begin(), a.end(), ':') == 1) {
    a.resize(a.find(':'));
  }
  // A zone ("fe80::1%eth0") says which interface, not who.
  if (const size_t zone = a.find('%'); zone != std::string::npos) a.resize(zone);
  in_addr v4;
  if (inet_pton(AF_INET, a.c_str(), &v4) == 1) return a;
  in6_addr v6;
  if (inet_pton(AF_INET6, a.c_str(), &v6) != 1) return std::string(address);
  const uint8_t* b = v6.s6_addr;
  static constexpr uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  char text[64];
  if (std::equal(kMapped, kMapped + 12, b)) {
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[12], b[13], b[14], b[15]);
    return text;
  }
  std::snprintf(text, sizeof text, "%x:%x:%x:%x::/64", (b[0] << 8) | b[1], (b[2] << 8) | b[3],
                (b[4] << 8) | b[5], (b[6] << 8) | b[7]);
  return text;
}

bool TRateLimiter::Allow(const std::string& client, int64_t nowMs) {
  if (perMinute_ <= 0) return true;
  std::string key = RateLimitKey(client);
  std::lock_guard lock(mutex_);
  ForgetIdle(nowMs);
  auto [it, added] = buckets_.try_emplace(std::move(key), TBucket{burst_, nowMs});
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
