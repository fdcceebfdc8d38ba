#include <gtest/gtest.h>

#include "platform/web_address.h"

namespace pd::test {
namespace {

TEST(WebAddress, BaseAddressesAreReadStrictly) {
  const struct {
    const char* Text;
    const char* Written;  // nullptr: refused
  } table[] = {
      {"https://scores.example.org", "https://scores.example.org"},
      {"HTTPS://Scores.Example.ORG", "https://scores.example.org"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"https://scores.example.org:8443/games/pd/", "https://scores.example.org:8443/games/pd"},
      {"https://scores.example.org/", "https://scores.example.org"},
      {"https://x.org/a%20b/c-d_e~f", "https://x.org/a%20b/c-d_e~f"},
      {"http://[::1]:9000", "http://[::1]:9000"},
      {"https://[2001:DB8::7]/s", "https://[2001:db8::7]/s"},
      {"http://localhost:1", "http://localhost:1"},
      {"https://a-b.c1.example:65535", "https://a-b.c1.example:65535"},
      // refused
      {"", nullptr},
      {"scores.example.org", nullptr},               // no scheme
      {"ftp://scores.example.org", nullptr},
      {"file:///etc/passwd", nullptr},
      {"https://", nullptr},                         // no host
      {"https:///path", nullptr},
      {"https://user:secret@scores.example.org", nullptr},
      {"https://@scores.example.org", nullptr},
      {"https://scores.example.org:", nullptr},      // empty port
      {"https://scores.example.org:0", nullptr},
      {"https://scores.example.org:65536", nullptr},
      {"https://scores.example.org:80a", nullptr},
      {"https://scores.example.org:000080", nullptr},
      {"https://scores.example.org?x=1", nullptr},   // query
      {"https://scores.example.org/#top", nullptr},  // fragment
      {"https://scores example.org", nullptr},
      {"https://scores.example.org/a b", nullptr},
      {"https://scores.example.org/\t", nullptr},
      {"https://scores.example.org\r\nX: y", nullptr},
      {"https://sc\xc3\xb6res.example.org", nullptr},  // not ASCII
      {"https://scores_x.example.org", nullptr},
      {"https://-scores.example.org", nullptr},
      {"https://scores..example.org", nullptr},
      {"https://scores.example.org./", nullptr},
      {"https://[::1", nullptr},
      {"https://[not:an:address]", nullptr},
      {"https://[::1]x", nullptr},
      {"https://::1/", nullptr},
      {"https://x.org/a/../b", nullptr},
      {"https://x.org/a//b", nullptr},
      {"https://x.org/%zz", nullptr},
      {"https://x.org/a%2", nullptr},
      {"https://x.org/a\\b", nullptr},
      {"https://x.org/a\"b", nullptr},
      {"https://x.org/<script>", nullptr},
  };
  for (const auto& c : table) {
    TWebAddress address;
    std::string why;
    const bool ok = ParseWebAddress(c.Text, address, why);
    EXPECT_EQ(ok, c.Written != nullptr) << c.Text << ": " << why;
    if (ok && c.Written) {
      EXPECT_EQ(WebAddressText(address), c.Written) << c.Text;
    }
    if (!ok) {
      EXPECT_FALSE(why.empty()) << c.Text;
    }
  }
  TWebAddress address;
  std::string why;
  EXPECT_FALSE(ParseWebAddress("https://x.org/" + std::string(3000, 'a'), address, why));
}

TEST(WebAddress, LoopbackHosts) {
  for (const char* host : {"localhost", "127.0.0.1", "127.255.3.9", "::1", "0:0:0:0:0:0:0:1"})
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  for (const char* host : {"", "localhost.example.org", "mylocalhost", "128.0.0.1", "10.0.0.1", "127.0.0",
                           "127.0.0.1.nip.io", "::2", "::", "0.0.0.0", "::ffff:128.0.0.1", "example.org"})
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace pd::test
