/*
 * Turns manifest text into a TManifest. Each nonblank line is cut at '#' and split into words. An
 * "archive" line opens a new TArchiveEntry, and any other line becomes a TRecordEntry under the
 * latest archive. Archives must follow GameArchives order, and record names must be unique across
 * the whole manifest, both compared case-insensitively. The first failure stops parsing with a
 * "PATH:LINE: " message.
 */
#include "pdc/manifest.h"

#include <cctype>
#include <sstream>

#include "pdc/file_util.h"
#include "platform/text_util.h"

namespace pdc {
namespace {

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

}  // namespace

std::string Where(const TManifest& manifest, int line) { return manifest.Path + ":" + std::to_string(line) + ": "; }

bool ParseManifest(std::string_view text, const std::string& path, TManifest& out, std::string& error) {
  // Resetting first means a failed parse keeps only what was read before the bad line, and nothing
  // from an earlier call.
  out = TManifest{};
  out.Path = path;
  std::vector<std::string> names;
  size_t nextGameArchive = 0;
  int lineNumber = 0;
  size_t start = 0;
  // Using <= lets a last line without a newline be read; text ending in '\n' gives one more empty
  // line, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& message) {
      error = Where(out, lineNumber) + message;
      return false;
    };
    if (w[0] == "archive") {
      if (w.size() != 2) return fail("expected: archive GAMEPATH");
      // The search starts after the last matched archive, so archives may be skipped but not
      // repeated or reordered. With data.vda already read, k begins at 1 and a second data.vda
      // line fails.
      size_t k = nextGameArchive;
      while (k < std::size(GameArchives) && !pd::EqualsIgnoreCase(GameArchives[k], w[1])) ++k;
      if (k == std::size(GameArchives)) {
        std::string known;
        for (auto a : GameArchives) known += std::string(known.empty() ? "" : ", ") + std::string(a);
        return fail("archive " + w[1] + " is not one the game reads, or is out of order (" + known + ")");
      }
      nextGameArchive = k + 1;
      // GamePath is stored in the GameArchives spelling, not the manifest's own casing.
      out.Archives.push_back({std::string(GameArchives[k]), lineNumber, {}});
      continue;
    }
    if (out.Archives.empty()) return fail("\"" + w[0] + "\" before the first \"archive\" line");
    if (w.size() < 2) return fail("expected: " + w[0] + " NAME ...");
    if (!ValidName(w[1])) return fail("record name \"" + w[1] + "\" may use only letters, digits, _ - .");
    // Each name is checked against the records of every archive so far, not just the current one.
    for (const std::string& n : names)
      if (pd::EqualsIgnoreCase(n, w[1])) return fail("record name \"" + w[1] + "\" is already used");
    names.push_back(w[1]);
    out.Archives.back().Records.push_back({w[0], w[1], std::vector<std::string>(w.begin() + 2, w.end()), lineNumber});
  }
  return true;
}

bool LoadManifest(const std::string& contentDir, TManifest& out, std::string& error) {
  const std::string path = contentDir + "/" + std::string(ManifestFile);
  std::string text;
  if (!ReadFileText(path, text)) {
    error = path + ": cannot read";
    return false;
  }
  return ParseManifest(text, path, out, error);
}

}  // namespace pdc
