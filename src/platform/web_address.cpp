/*
 * Parses the base address of a web service strictly into a TWebAddress, writes one back as text,
 * and tells whether a host is the local machine. ParseWebAddress checks in turn the length and
 * characters, the scheme, the absence of query and fragment, an authority without user part split
 * off at the first '/', the host (bracketed IPv6 through inet_pton, otherwise dot-separated
 * labels) with its port, then the path's characters, escapes and segments. `out` is reset first,
 * and Scheme, Host and Path are filled only once every check has passed.
 */
#include "platform/web_address.h"

#include <arpa/inet.h>

#include <cstring>

namespace pd {
namespace {

constexpr size_t MaxAddressLength = 2048;

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A host name or IPv4 address: labels of letters, digits and "-" (not first or last) joined by ".".
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  // The bound is <= so the part after the last '.' is checked too; a leading, trailing or doubled
  // '.' yields an empty label and fails.
  while (start <= host.size()) {
    size_t end = host.find('.', start);
    if (end == std::string_view::npos) end = host.size();
    const std::string_view label = host.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!IsAlnum(c) && c != '-') return false;
    start = end + 1;
  }
  return true;
}

bool IsIpv6(std::string_view text) {
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return false;
  // inet_pton needs a zero-terminated string, which a string_view does not promise; the length
  // check above leaves room for the terminator.
  char buffer[INET6_ADDRSTRLEN] = {};
  std::memcpy(buffer, text.data(), text.size());
  unsigned char bytes[16];
  return inet_pton(AF_INET6, buffer, bytes) == 1;
}

// Characters a path may hold besides "%XX": unreserved, sub-delimiters, ":", "@" and "/".
bool IsPathChar(char c) {
  return IsAlnum(c) || std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr;
}

}  // namespace

bool ParseWebAddress(std::string_view text, TWebAddress& out, std::string& why) {
  out = {};
  if (text.size() > MaxAddressLength) return why = "the address is too long", false;
  for (unsigned char c : text)
    if (c <= 0x20 || c >= 0x7F) return why = "the address holds a space, a control or a non-ASCII character", false;
  const std::string_view scheme = WebScheme(text);
  if (scheme.empty()) return why = "the address does not start with https:// or http://", false;
  // A non-empty scheme means the text starts with it and "://", which the 3 skips.
  std::string_view rest = text.substr(scheme.size() + 3);
  if (rest.find_first_of("?#") != std::string_view::npos)
    return why = "a base address has no query or fragment", false;
  const size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  if (authority.find('@') != std::string_view::npos)
    return why = "the address holds a user name or password", false;
  std::string_view host, port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return why = "the IPv6 address has no closing \"]\"", false;
    host = authority.substr(1, close - 1);
    if (!IsIpv6(host)) return why = "the host is not an IPv6 address", false;
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return why = "characters after the IPv6 address", false;
    if (!after.empty()) port = after.substr(1);
    if (after == ":") return why = "the port is empty", false;
  } else {
    const size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return why = "the port is empty", false;
    }
    if (host.empty()) return why = "the address has no host", false;
    if (!IsHostName(host)) return why = "the host is not a host name or address", false;
  }
  if (!port.empty()) {
    // Five digits at most keep the sum below 100000, so it cannot overflow before the range test.
    if (port.size() > 5) return why = "the port is not a number from 1 to 65535", false;
    int value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return why = "the port is not a number from 1 to 65535", false;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return why = "the port is not a number from 1 to 65535", false;
    out.Port = value;
  }
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%') {
      // An escape needs two characters after the '%': in "/a%4" (size 4) i is 2, and 2 + 2 >= 4
      // fails.
      if (i + 2 >= path.size() || !IsHex(path[i + 1]) || !IsHex(path[i + 2]))
        return why = "a \"%\" in the path is not followed by two hex digits", false;
      i += 2;
    } else if (!IsPathChar(path[i])) {
      return why = "the path holds a character an address cannot", false;
    }
  }
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // Segments start after the leading '/', and trailing slashes are already gone: "/a/b/" checks
  // "a" and "b", a bare "/" leaves an empty path and no loop, and "//x" has an empty segment and
  // fails.
  for (size_t start = 1; start <= path.size() && !path.empty();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..")
      return why = "the path has an empty, \".\" or \"..\" part", false;
    start = end + 1;
  }
  out.Scheme = std::string(scheme);
  out.Host.reserve(host.size());
  for (char c : host) out.Host += Lower(c);
  out.Path = std::string(path);
  why.clear();
  return true;
}

std::string WebAddressText(const TWebAddress& address) {
  std::string text = address.Scheme + "://";
  const bool ipv6 = address.Host.find(':') != std::string::npos;
  text += ipv6 ? "[" + address.Host + "]" : address.Host;
  if (address.Port) text += ":" + std::to_string(address.Port);
  return text + address.Path;
}

bool IsLoopbackHost(std::string_view host) {
  // The name is matched exactly, in the lower case that ParseWebAddress leaves hosts in.
  if (host == "localhost") return true;
  char buffer[INET6_ADDRSTRLEN] = {};
  if (host.empty() || host.size() >= sizeof buffer) return false;
  std::memcpy(buffer, host.data(), host.size());
  unsigned char bytes[16] = {};
  if (inet_pton(AF_INET, buffer, bytes) == 1) return bytes[0] == 127;
  // All 16 bytes are compared, so only ::1 itself counts as IPv6 loopback.
  if (inet_pton(AF_INET6, buffer, bytes) == 1) {
    static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return std::memcmp(bytes, loopback, 16) == 0;
  }
  return false;
}

}  // namespace pd
