#pragma once
#include <string>
#include <string_view>

namespace pd {

// The scheme of an http or https address ("http" or "https", any letter case in the text);
// empty for anything else.
inline std::string_view WebScheme(std::string_view text) {
  auto starts = [text](std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  if (starts("https://")) return "https";
  if (starts("http://")) return "http";
  return {};
}

// An http or https address with a host part and no spaces or control characters: the only
// kind of address the game hands to a browser.
inline bool IsWebAddress(std::string_view text) {
  const std::string_view scheme = WebScheme(text);
  if (scheme.empty() || text.size() <= scheme.size() + 3) return false;
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

// The base address of a web service, read strictly: "http" or "https", "://", a host name
// (letters, digits, "-" and "." in labels), a dotted IPv4 address or a bracketed IPv6 one, an
// optional port 1..65535 and an optional path that requests are made under. No user name or
// password, query, fragment, spaces, control or non-ASCII characters.
struct TWebAddress {
  std::string Scheme;  // "http" or "https", lower case
  std::string Host;    // lower case; an IPv6 address without its brackets
  int Port = 0;        // 0: the scheme's own
  std::string Path;    // "" or "/..." without a trailing "/"
};

// False (and `why` says what is wrong) for anything but such an address.
bool ParseWebAddress(std::string_view text, TWebAddress& out, std::string& why);
// The address written back in one form: scheme://host[:port]path.
std::string WebAddressText(const TWebAddress& address);
// localhost, 127.0.0.0/8 and ::1: a request to it never leaves the machine.
bool IsLoopbackHost(std::string_view host);

}  // namespace pd
