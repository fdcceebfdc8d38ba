#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pd::scores {

// One item of a query string: "show" has no value, "type=1" has one.
struct TQueryItem {
  std::string Name;
  std::optional<std::string> Value;
};

// Splits a raw query ("version&prg=PlotDefender") at "&", then at the first "=", and decodes
// %XX and "+" in both halves. A broken %-escape makes the whole query unreadable (nullopt).
std::optional<std::vector<TQueryItem>> ParseQuery(std::string_view raw);

// The items named `name`.
size_t CountItems(const std::vector<TQueryItem>& items, std::string_view name);
const TQueryItem* FindItem(const std::vector<TQueryItem>& items, std::string_view name);

}  // namespace pd::scores
