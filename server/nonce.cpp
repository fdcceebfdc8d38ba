/*
 * Fills 16 bytes from getrandom, looping because one call may return fewer bytes than asked, then
 * writes each byte as two hex digits, high nibble first.
 */
#include "nonce.h"

#include <sys/random.h>

#include <stdexcept>

namespace pd::scores {

std::string MakeNonce() {
  unsigned char bytes[16];
  size_t have = 0;
  while (have < sizeof bytes) {
    const ssize_t n = getrandom(bytes + have, sizeof bytes - have, 0);
    if (n <= 0) throw std::runtime_error("no random bytes for a nonce");
    have += size_t(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

}  // namespace pd::scores
