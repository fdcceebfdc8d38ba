#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// content/manifest.txt: which records go into which archive, in stored order. Format in
// docs/formats.md. Lines are "archive GAMEPATH" and "PRODUCER NAME ARGS..." under it.
constexpr std::string_view ManifestFile = "manifest.txt";

struct TRecordEntry {
  std::string Producer;           // "image", "font", "raw", ...
  std::string Name;               // the record name the game looks up
  std::vector<std::string> Args;  // the producer's settings
  int Line = 0;
};

struct TArchiveEntry {
  std::string GamePath;  // as the game names it: "Data\data.vda"
  int Line = 0;
  std::vector<TRecordEntry> Records;
};

struct TManifest {
  std::string Path;  // for messages
  std::vector<TArchiveEntry> Archives;
};

// The archives the game reads, in the order it loads them; store indices follow this order.
constexpr std::string_view GameArchives[] = {"Data\\data.vda", "Data\\gdata.vda"};

// Parses the text; errors are "PATH:LINE: message".
bool ParseManifest(std::string_view text, const std::string& path, TManifest& out, std::string& error);
bool LoadManifest(const std::string& contentDir, TManifest& out, std::string& error);

// How one record is made: the files it comes from, everything else it depends on (the key),
// and the function that makes its payload.
struct TRecordPlan {
  std::string Name;
  int Kind = 0;
  std::vector<std::string> Sources;
  std::string Key;
  std::function<bool(std::vector<uint8_t>& payload, std::string& error)> Build;
};

// Where a manifest line's message goes: "content/manifest.txt:12: ".
std::string Where(const TManifest& manifest, int line);

}  // namespace pdc
