#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pd::scores {

// The name a client is counted under: an IPv4 address as it is, an IPv6 address by its /64
// ("2001:db8:1:2::/64": one subscriber usually holds a whole /64 and can change the rest at
// will), an IPv4-mapped IPv6 address (::ffff:a.b.c.d) as the IPv4 address. Anything that is no
// address (a proxy's odd header) is counted as the text it is.
std::string RateLimitKey(std::string_view address);

// A token bucket per client (by RateLimitKey): `burst` requests at once, then `perMinute` a minute.
// Counters live in this process only (by design: a balancer in front of several instances
// multiplies the allowance by their number, which is harmless for a score board, and keeps
// the database out of every request's path). A rate of 0 turns the limit off.
class TRateLimiter {
 public:
  TRateLimiter(double perMinute, double burst) : perMinute_(perMinute), burst_(burst) {}

  // True when the client (its address) may go ahead; nowMs is a steady clock in milliseconds.
  bool Allow(const std::string& client, int64_t nowMs);

 private:
  struct TBucket {
    double Tokens;
    int64_t LastMs;
  };
  void ForgetIdle(int64_t nowMs);

  double perMinute_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, TBucket> buckets_;
  int64_t lastSweepMs_ = 0;
};

}  // namespace pd::scores
