#pragma once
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

}  // namespace pd
