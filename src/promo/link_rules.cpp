/*
 * Checks file names and web link files handed over by the promotion page. IsGameFolderName rejects
 * empty, rooted and drive names, control characters and any ".." component; IsHarmlessLink adds a
 * fixed list of extensions tested through HasKind; ReadLinkFile takes the first "URL=" line and
 * accepts it only if IsWebAddress does.
 */
#include "promo/link_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pd {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char keeps bytes above 0x7F valid arguments for std::tolower.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsGameFolderName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos)
    return false;
  if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; })) return false;
  size_t start = 0;
  // Splits on either separator; with <= the last component is checked too, so "a\.." fails while
  // "..." passes.
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool HasKind(std::string_view name, std::string_view kind) {
  return name.size() > kind.size() && Lower(name.substr(name.size() - kind.size())) == kind;
}

bool IsHarmlessLink(std::string_view name) {
  static constexpr std::array<std::string_view, 7> Kinds{".url", ".htm", ".html", ".txt", ".pdf", ".png", ".jpg"};
  return IsGameFolderName(name) &&
         std::any_of(Kinds.begin(), Kinds.end(), [name](std::string_view kind) { return HasKind(name, kind); });
}

bool ReadLinkFile(std::string_view text, std::string& url) {
  url.clear();
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    // Only the first "URL=" line, in any case, decides: a bad address there fails without looking
    // further.
    if (line.size() > 4 && Lower(line.substr(0, 4)) == "url=") {
      const std::string_view address = Trim(line.substr(4));
      if (!IsWebAddress(address)) return false;
      url = std::string(address);
      return true;
    }
  }
  return false;
}

}  // namespace pd
