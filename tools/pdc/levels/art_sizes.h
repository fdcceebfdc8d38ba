#pragma once
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace pdc {

struct TArtSize {
  int Width = 0, Height = 0, Frames = 1;
};

// Pattern sizes of the game's pictures, as the level compiler needs them to place and check
// tiles and walkers: read from content/art/NAME.svg (the size of its root <svg>, the number
// of its frame groups). Pictures not drawn yet (the farmer, the monsters) fall back to the
// sizes the art direction fixes.
class TArtSizes {
 public:
  explicit TArtSizes(std::string contentDir);

  std::optional<TArtSize> Find(const std::string& name) const;
  // The picture will be in the game's archives: it has its SVG and, when the content has a
  // manifest, an image line there.
  bool Shipped(const std::string& name) const;
  // Whether any art is present at all (a checkout without art compiles levels from the
  // fallback sizes).
  bool HaveArt() const { return !SvgFiles.empty(); }
  // The newest modification time of the art and the manifest, for rebuild decisions.
  long long NewestSource() const { return Newest; }

 private:
  std::string ContentDir;
  std::map<std::string, std::string> SvgFiles;  // lower-case name -> file
  std::set<std::string> ManifestImages;         // lower-case
  bool HaveManifest = false;
  long long Newest = std::numeric_limits<long long>::min();
  mutable std::map<std::string, std::optional<TArtSize>> Cache;
};

// Reads the root size and frame count of an SVG text; nullopt when it has no usable size.
std::optional<TArtSize> ParseSvgSize(const std::string& svg);

}  // namespace pdc
