#include "pdc/levels/art_sizes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace pdc {
namespace {

namespace fs = std::filesystem;

// Lower-cases byte by byte through unsigned char, so high bytes never reach tolower as negative
// values.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Sizes fixed by the art direction, for pictures that may not be drawn yet.
const std::map<std::string, TArtSize>& FallbackSizes() {
  // Each entry is width, height, frames: "sunflower" is 64 by 112 with three frames.
  static const std::map<std::string, TArtSize> sizes = {
      {"e1_go", {48, 44, 8}},         {"e2_go", {40, 48, 8}},        {"e3_go", {48, 48, 8}},
      {"e4_go", {64, 60, 8}},         {"e5_go", {56, 40, 8}},        {"e6_go", {40, 56, 8}},
      {"actor_walk_d", {36, 24, 8}},  {"actor_walk_ur", {52, 48, 8}}, {"actor_walk_ul", {52, 48, 8}},
      {"block_grass", {32, 32, 1}},   {"block_stone", {32, 32, 1}},  {"block_brick", {32, 32, 1}},
      {"block_hay", {32, 32, 1}},     {"crate", {32, 32, 1}},        {"plank64", {64, 16, 1}},
      {"plank32", {32, 16, 1}},       {"ramp_half_l", {64, 32, 1}},  {"ramp_half_r", {64, 32, 1}},
      {"ramp_full_l", {64, 32, 1}},   {"ramp_full_r", {64, 32, 1}},  {"spring1", {48, 48, 6}},
      {"fruit1", {28, 28, 1}},        {"fruit2", {28, 28, 1}},       {"fruit3", {28, 28, 1}},
      {"fruit4", {28, 28, 1}},        {"cloud1", {160, 80, 1}},      {"cloud2", {160, 80, 1}},
      {"cloud3", {160, 80, 1}},       {"fly", {160, 80, 1}},         {"bg_morning", {800, 600, 1}},
      {"bg_orchard", {800, 600, 1}},  {"bg_sunset", {800, 600, 1}},  {"bg_night", {800, 600, 1}},
      {"fence", {96, 48, 1}},         {"sunflower", {64, 112, 3}},   {"scarecrow", {96, 112, 3}},
      {"well", {96, 112, 2}},         {"edge_wall", {32, 720, 1}},
  };
  return sizes;
}

// A missing file gives the lowest long long, which is also Newest's starting value, so it never
// raises the maximum.
long long ModTime(const fs::path& p) {
  std::error_code ec;
  auto t = fs::last_write_time(p, ec);
  return ec ? std::numeric_limits<long long>::min() : (long long)t.time_since_epoch().count();
}

// The value of attribute `name` inside `tag` as a number of pixels, or -1.
int Attribute(const std::string& tag, const std::string& name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string::npos) {
    const bool word = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (word && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) ++p;
      int v = 0, digits = 0;
      while (p < tag.size() && std::isdigit(static_cast<unsigned char>(tag[p])) && digits < 6) {
        v = v * 10 + (tag[p++] - '0');
        ++digits;
      }
      return digits > 0 ? v : -1;
    }
    at = p;
  }
  return -1;
}

}  // namespace

// Only the attributes of the first "<svg" tag, up to its first '>', are read. Frames counts each
// id="frame- anywhere in the text, and none counts as one frame, so eight frame groups give 8.
std::optional<TArtSize> ParseSvgSize(const std::string& svg) {
  const size_t open = svg.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const size_t close = svg.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string tag = svg.substr(open, close - open);
  TArtSize size;
  size.Width = Attribute(tag, "width");
  size.Height = Attribute(tag, "height");
  if (size.Width <= 0 || size.Height <= 0) return std::nullopt;
  int frames = 0;
  for (size_t at = 0; (at = svg.find("id=\"frame-", at)) != std::string::npos; ++at) ++frames;
  size.Frames = std::max(frames, 1);
  return size;
}

// A missing art folder sets ec and leaves SvgFiles empty. Two files whose stems differ only in
// case share one key, and the later one listed wins.
TArtSizes::TArtSizes(std::string contentDir) : ContentDir(std::move(contentDir)) {
  std::error_code ec;
  const fs::path art = fs::path(ContentDir) / "art";
  for (const auto& entry : fs::directory_iterator(art, ec)) {
    if (entry.path().extension() != ".svg") continue;
    SvgFiles[Lower(entry.path().stem().string())] = entry.path().string();
    Newest = std::max(Newest, ModTime(entry.path()));
  }
  const fs::path manifest = fs::path(ContentDir) / "manifest.txt";
  std::ifstream in(manifest);
  if (in) {
    HaveManifest = true;
    Newest = std::max(Newest, ModTime(manifest));
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string verb, name;
      // Only lines whose first word is exactly "image" are counted; the second word is
      // lower-cased.
      if (words >> verb >> name && verb == "image") ManifestImages.insert(Lower(name));
    }
  }
}

// An existing SVG takes precedence over the fallback table even when its size cannot be parsed;
// that case yields nullopt. Misses are cached as well, so each name is read at most once.
std::optional<TArtSize> TArtSizes::Find(const std::string& name) const {
  const std::string key = Lower(name);
  if (auto cached = Cache.find(key); cached != Cache.end()) return cached->second;
  std::optional<TArtSize> size;
  if (auto file = SvgFiles.find(key); file != SvgFiles.end()) {
    std::ifstream in(file->second);
    std::stringstream text;
    text << in.rdbuf();
    size = ParseSvgSize(text.str());
  } else if (auto fallback = FallbackSizes().find(key); fallback != FallbackSizes().end()) {
    size = fallback->second;
  }
  Cache[key] = size;
  return size;
}

// Without a manifest, every picture with an SVG counts as shipped; a picture that exists only in
// the fallback table never does.
bool TArtSizes::Shipped(const std::string& name) const {
  const std::string key = Lower(name);
  if (!SvgFiles.count(key)) return false;
  return !HaveManifest || ManifestImages.count(key) > 0;
}

}  // namespace pdc
