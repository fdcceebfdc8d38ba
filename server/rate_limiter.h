#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace pd::scores {

// A token bucket per client address: `burst` requests at once, then `perMinute` a minute.
// Counters live in this process only (by design: a balancer in front of several instances
// multiplies the allowance by their number, which is harmless for a score board, and keeps
// the database out of every request's path). A rate of 0 turns the limit off.
class TRateLimiter {
 public:
  TRateLimiter(double perMinute, double burst) : perMinute_(perMinute), burst_(burst) {}

  // True when the client may go ahead; nowMs is a steady clock in milliseconds.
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
