/*
 * Turns a raw URL query into name/value items in their original order, decoding percent escapes
 * and "+" in both halves. ParseQuery splits at "&" and then at the first "=", and passes each half
 * through Decode. A single broken escape rejects the whole query. CountItems and FindItem search
 * those items in order, so callers can reject duplicates before reading the first match.
 */
#include "query_string.h"

#include <algorithm>

namespace pd::scores {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%') {
      // At least two characters must follow the "%": "%41" at the end passes, while "%4" or a lone
      // "%" rejects the query.
      if (i + 2 >= s.size()) return std::nullopt;
      const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Two hex digits give one byte, for example "%41" gives 4*16+1 = 65.
      out += char(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::vector<TQueryItem>> ParseQuery(std::string_view raw) {
  std::vector<TQueryItem> items;
  while (!raw.empty()) {
    const size_t amp = raw.find('&');
    const std::string_view part = raw.substr(0, amp);
    // With no "&" left this part is the last one; otherwise parsing continues after the "&".
    raw = amp == std::string_view::npos ? std::string_view() : raw.substr(amp + 1);
    // Empty parts, as in "a&&b" or a trailing "&", are skipped rather than refused.
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    auto name = Decode(part.substr(0, eq));
    if (!name) return std::nullopt;
    // A part without "=" ("show") gets no value, while "x=" gets an empty one.
    TQueryItem item{std::move(*name), std::nullopt};
    if (eq != std::string_view::npos) {
      item.Value = Decode(part.substr(eq + 1));
      if (!item.Value) return std::nullopt;
    }
    items.push_back(std::move(item));
  }
  return items;
}

size_t CountItems(const std::vector<TQueryItem>& items, std::string_view name) {
  return size_t(std::count_if(items.begin(), items.end(),
                              [&](const TQueryItem& i) { return i.Name == name; }));
}

const TQueryItem* FindItem(const std::vector<TQueryItem>& items, std::string_view name) {
  for (const TQueryItem& i : items)
    if (i.Name == name) return &i;
  return nullptr;
}

}  // namespace pd::scores
