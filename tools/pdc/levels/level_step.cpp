/*
 * Turns level sources into the game's binary map files and describes an existing map. BuildLevels
 * collects the levelN.txt sources and skips each one whose map is already newer than everything it
 * depends on. It hands the rest to BuildOne, which compiles, checks, encodes and reads the bytes
 * back, and only then replaces the target through WriteWhole. The first failing level stops the
 * build, with its message in `error`. DescribeMap uses the same ReadFile and strict reader, so
 * `pdc map` applies the byte-level checks the build applies to what it writes.
 */
#include "pdc/levels/level_step.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include "pdc/levels/art_sizes.h"
#include "pdc/levels/level_checker.h"
#include "pdc/levels/level_source.h"
#include "pdc/levels/map_data.h"
#include "platform/text_util.h"

namespace pdc {
namespace {

namespace fs = std::filesystem;

// At most this many checker problems go into the error: the first one, eleven more, then a count
// of the rest.
constexpr size_t ProblemsShown = 12;

// Modification time; the oldest possible time when the file is missing (the file clock's
// epoch lies in the future, so times before it are negative).
long long ModTime(const fs::path& p) {
  std::error_code ec;
  auto t = fs::last_write_time(p, ec);
  return ec ? std::numeric_limits<long long>::min() : (long long)t.time_since_epoch().count();
}

// Reads the whole file as bytes, with no newline translation; false only when the file cannot be
// opened.
bool ReadFile(const fs::path& p, std::string& text) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Whole or not at all: a temporary file renamed over the old one.
bool WriteWhole(const fs::path& p, const std::vector<uint8_t>& bytes, std::string& error) {
  const fs::path temp = p.string() + ".tmp";
  {
    // The inner scope closes the stream, which flushes it, before the rename moves the file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  // Renaming over the target replaces it in one step; if the rename fails, the old map stays as it
  // was and the .tmp file remains.
  fs::rename(temp, p, ec);
  if (ec) {
    error = "cannot replace " + p.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool BuildOne(const fs::path& source, const fs::path& target, const TArtSizes& art, std::string& error) {
  std::string text;
  if (!ReadFile(source, text)) {
    error = "cannot read " + source.string();
    return false;
  }
  // Messages name the source by this fixed relative path, whatever ContentDir is.
  const std::string name = "content/levels/" + source.filename().string();
  TCompiledLevel level;
  if (!CompileLevelSource(text, name, art, level, error)) return false;
  const std::vector<std::string> problems = CheckLevel(level, art);
  if (!problems.empty()) {
    error = problems.front();
    // Example: 15 problems give problems[0], then [1] through [11] on indented lines, then "... 3
    // more".
    for (size_t i = 1; i < problems.size() && i < ProblemsShown; ++i) error += "\n  " + problems[i];
    if (problems.size() > ProblemsShown) error += "\n  ... " + std::to_string(problems.size() - ProblemsShown) + " more";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!WriteMapBytes(level.Map, bytes, error)) {
    error = name + ": " + error;
    return false;
  }
  TMapData back;
  if (!ReadMapStrict(bytes, back, error)) {  // the game must be able to read what we write
    error = name + ": the written map does not read back: " + error;
    return false;
  }
  // Only a map that passed the checker and read back cleanly reaches the disk.
  return WriteWhole(target, bytes, error);
}

}  // namespace

bool BuildLevels(const TBuildContext& context, std::string& error) {
  const fs::path sources = fs::path(context.ContentDir) / "levels";
  const fs::path out = fs::path(context.GameDir) / "data";
  std::error_code ec;
  // A missing levels directory means there is nothing to build, which is not an error.
  if (!fs::is_directory(sources, ec)) return true;
  fs::create_directories(out, ec);
  if (ec) {
    error = "cannot make " + out.string() + ": " + ec.message();
    return false;
  }
  // Matches level1.txt through level99.txt; a leading zero, as in level01.txt, or a third digit is
  // not matched.
  const std::regex levelName("level([1-9][0-9]?)\\.txt");
  std::vector<fs::path> files;
  // If the directory cannot be opened, ec is set and the loop sees no entries.
  for (const auto& entry : fs::directory_iterator(sources, ec)) {
    const std::string file = entry.path().filename().string();
    std::smatch m;
    if (std::regex_match(file, m, levelName)) files.push_back(entry.path());
  }
  // Paths sort as text, so level10.txt builds before level2.txt; this decides which failing level
  // is reported first.
  std::sort(files.begin(), files.end());
  const TArtSizes art(context.ContentDir);
  // The tool's own executable counts as an input, so a rebuilt pdc rebuilds every map.
  const long long tool = ModTime("/proc/self/exe");
  for (const fs::path& source : files) {
    const fs::path target = out / (source.stem().string() + ".map");
    const long long built = ModTime(target);
    // A map is reused only when it is newer than its source, the newest art source and this tool;
    // a missing target is always rebuilt.
    if (fs::exists(target, ec) && built > ModTime(source) && built > art.NewestSource() && built > tool) continue;
    if (!BuildOne(source, target, art, error)) return false;
  }
  return true;
}

bool DescribeMap(const std::string& file, std::string& text, std::string& error) {
  std::string raw;
  if (!ReadFile(file, raw)) {
    error = "cannot read " + file;
    return false;
  }
  TMapData map;
  if (!ReadMapStrict(std::vector<uint8_t>(raw.begin(), raw.end()), map, error)) {
    error = file + ": " + error;
    return false;
  }
  std::ostringstream s;
  // Only the title is converted from code page 1251; parameters and the background name are
  // printed as stored.
  s << "title \"" << pd::Cp1251ToUtf8(map.Title) << "\", " << map.Width << "x" << map.Height << ", background "
    << map.Background << "\nparameters:";
  for (const std::string& p : map.Params) s << " \"" << p << "\"";
  s << "\n" << map.Blocks.size() << " blocks, " << map.Fruits.size() << " fruit, " << map.Walkers.size()
    << " walker entries\n";
  for (const TMapWalker& w : map.Walkers) {
    // Kind -1 marks the player's start; every other kind is printed as a monster kind number.
    s << (w.Kind == PlayerEntryKind ? "player" : "monster kind " + std::to_string(w.Kind)) << " at " << w.X << ","
      << w.Y << " z " << w.Z << " step " << w.Step;
    if (!w.Points.empty()) s << " path";
    for (const TMapPathPoint& p : w.Points) s << " " << p.X << "," << p.Y;
    s << "\n";
  }
  text = s.str();
  return true;
}

}  // namespace pdc
