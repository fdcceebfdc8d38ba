// The rate limits' idea of one client: an IPv4 address, an IPv6 /64, a mapped IPv4 address.
#include "rate_limiter.h"

#include <gtest/gtest.h>

namespace pd::scores {
namespace {

TEST(RateLimiter, ClientsAreCountedByAddressAndIPv6ByItsSlash64) {
  const std::pair<const char*, const char*> cases[] = {
      {"203.0.113.7", "203.0.113.7"},
      {"203.0.113.7:51000", "203.0.113.7"},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
      {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
      {"2001:0DB8:0001:0002:0:0:0:ffff", "2001:db8:1:2::/64"},
      {"[2001:db8:1:2::7]:443", "2001:db8:1:2::/64"},
      {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
      {"fe80::1%eth0", "fe80:0:0:0::/64"},
      {"::1", "0:0:0:0::/64"},
      {"::ffff:198.51.100.4", "198.51.100.4"},
      {"::ffff:c633:6404", "198.51.100.4"},
      {"[::ffff:198.51.100.4]:8080", "198.51.100.4"},
      {"unknown", "unknown"},
      {"", ""},
  };
  for (const auto& [address, key] : cases) EXPECT_EQ(RateLimitKey(address), key) << address;
}

TEST(RateLimiter, OneSlash64SharesABucketAndAMappedAddressIsItsIPv4) {
  TRateLimiter limiter(1, 2);  // two at once, then one a minute
  const int64_t t = 1000;
  EXPECT_TRUE(limiter.Allow("2001:db8:1:2::1", t));
  EXPECT_TRUE(limiter.Allow("2001:db8:1:2:ffff::9", t));
  EXPECT_FALSE(limiter.Allow("2001:db8:1:2:1234:5678:9abc:def0", t));
  EXPECT_TRUE(limiter.Allow("2001:db8:1:3::1", t));  // the next /64 is someone else

  EXPECT_TRUE(limiter.Allow("198.51.100.4", t));
  EXPECT_TRUE(limiter.Allow("::ffff:198.51.100.4", t));
  EXPECT_FALSE(limiter.Allow("198.51.100.4", t));
  EXPECT_TRUE(limiter.Allow("198.51.100.5", t));

  EXPECT_TRUE(limiter.Allow("2001:db8:1:2::1", t + 60'000));  // one more after a minute
  EXPECT_FALSE(limiter.Allow("2001:db8:1:2::2", t + 60'000));
}

}  // namespace
}  // namespace pd::scores
