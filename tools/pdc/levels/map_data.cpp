/*
 * Encodes a TMapData into the game's map bytes and decodes such bytes back with bounds checks on
 * every read. TWriter appends little-endian 32-bit integers, single bytes and strings with a
 * one-byte length to a caller's vector. TReader walks a byte vector with a cursor and writes each
 * failure, tagged with its offset, into a shared error string. Both sides use the same field
 * order: title, width, height, parameters, background, then the block, fruit and walker lists,
 * with each walker followed by its path points. ReadMapStrict also requires that no bytes follow
 * the last walker and that there are at least three parameters, the first a whole number.
 */
#include "pdc/levels/map_data.h"

#include <charconv>

namespace pdc {
namespace {

// The single length byte limits every string to 255 bytes.
constexpr size_t MaxShortString = 255;
constexpr size_t MaxPathPoints = 255;
// The smallest encoded size of each entry: a block is four integers and a length byte, a fruit
// five integers, a walker five integers and a point-count byte, and a point two integers.
constexpr size_t MinBlockBytes = 17, FruitBytes = 20, MinWalkerBytes = 21, PointBytes = 8;
constexpr size_t RequiredParams = 3;

class TWriter {
 public:
  explicit TWriter(std::vector<uint8_t>& out) : Out(out) {}
  void Int(int32_t v) {
    // Lowest byte first; negative values go out in two's complement through the unsigned cast.
    for (int i = 0; i < 4; ++i) Out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  }
  void Byte(uint8_t v) { Out.push_back(v); }
  bool Str(const std::string& s, const char* what, std::string& error) {
    if (s.size() > MaxShortString) {
      // Only the first 20 bytes of the string appear in the message.
      error = std::string(what) + " \"" + s.substr(0, 20) + "...\" is longer than 255 bytes";
      return false;
    }
    Out.push_back(uint8_t(s.size()));
    Out.insert(Out.end(), s.begin(), s.end());
    return true;
  }

 private:
  std::vector<uint8_t>& Out;
};

class TReader {
 public:
  TReader(const std::vector<uint8_t>& bytes, std::string& error) : Bytes(bytes), Error(error) {}
  size_t Left() const { return Bytes.size() - Pos; }
  size_t Offset() const { return Pos; }
  bool Fail(const std::string& what) {
    // Pos is where the failing read started, since reads advance it only on success.
    Error = "offset " + std::to_string(Pos) + ": " + what;
    return false;
  }
  bool Int(int32_t& v, const char* what) {
    if (Left() < 4) return Fail(std::string("file ends inside ") + what);
    v = int32_t(uint32_t(Bytes[Pos]) | uint32_t(Bytes[Pos + 1]) << 8 | uint32_t(Bytes[Pos + 2]) << 16 |
                uint32_t(Bytes[Pos + 3]) << 24);
    Pos += 4;
    return true;
  }
  bool Byte(uint8_t& v, const char* what) {
    if (Left() < 1) return Fail(std::string("file ends inside ") + what);
    v = Bytes[Pos++];
    return true;
  }
  bool Str(std::string& s, const char* what) {
    uint8_t n = 0;
    if (!Byte(n, what)) return false;
    // The bytes are checked before copying, so a short file fails here and is not read past its
    // end.
    if (Left() < n) return Fail(std::string("file ends inside ") + what);
    s.assign(reinterpret_cast<const char*>(Bytes.data() + Pos), n);
    Pos += n;
    return true;
  }
  bool Count(size_t& n, size_t minEntryBytes, const char* what) {
    int32_t v = 0;
    if (!Int(v, what)) return false;
    if (v < 0) return Fail(std::string(what) + " is negative (" + std::to_string(v) + ")");
    // A count that cannot fit in the remaining bytes fails before any vector is resized, so a
    // corrupt count cannot trigger a huge allocation. Example: with 40 bytes left, a block count
    // of 3 fails, since 40 / 17 is 2.
    if (size_t(v) > Left() / minEntryBytes)
      return Fail(std::string(what) + " " + std::to_string(v) + " is more than the " + std::to_string(Left()) +
                  " bytes left can hold");
    n = size_t(v);
    return true;
  }

 private:
  const std::vector<uint8_t>& Bytes;
  std::string& Error;
  size_t Pos = 0;
};

bool WholeNumber(const std::string& s) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // True only when the whole non-empty string parses as an int: "12" and "-3" pass, while "12a", "
  // 12" and an out-of-range value fail.
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

bool WriteMapBytes(const TMapData& map, std::vector<uint8_t>& out, std::string& error) {
  // Starts from an empty vector; after a failure it holds the bytes written so far.
  out.clear();
  TWriter w(out);
  if (!w.Str(map.Title, "title", error)) return false;
  w.Int(map.Width);
  w.Int(map.Height);
  w.Int(int32_t(map.Params.size()));
  for (const std::string& p : map.Params)
    if (!w.Str(p, "parameter", error)) return false;
  if (!w.Str(map.Background, "background", error)) return false;
  w.Int(int32_t(map.Blocks.size()));
  for (const TMapBlock& b : map.Blocks) {
    w.Int(b.X);
    w.Int(b.Y);
    w.Int(b.Z);
    w.Int(b.Kind);
    if (!w.Str(b.Image, "block image", error)) return false;
  }
  w.Int(int32_t(map.Fruits.size()));
  for (const TMapFruit& f : map.Fruits) {
    w.Int(f.X);
    w.Int(f.Y);
    w.Int(f.Z);
    w.Int(f.Kind);
    w.Int(f.Extra);
  }
  w.Int(int32_t(map.Walkers.size()));
  for (const TMapWalker& m : map.Walkers) {
    // Checked before any of this walker's fields are written, because the count must fit the
    // one-byte field below.
    if (m.Points.size() > MaxPathPoints) {
      error = "a path has more than 255 points";
      return false;
    }
    w.Int(m.X);
    w.Int(m.Y);
    w.Int(m.Z);
    w.Int(m.Kind);
    w.Int(m.Step);
    w.Byte(uint8_t(m.Points.size()));
    for (const TMapPathPoint& p : m.Points) {
      w.Int(p.X);
      w.Int(p.Y);
    }
  }
  return true;
}

bool ReadMapStrict(const std::vector<uint8_t>& bytes, TMapData& map, std::string& error) {
  // Resets the map so nothing from earlier contents mixes in; on failure it keeps whatever was
  // read before the error.
  map = TMapData{};
  TReader r(bytes, error);
  size_t n = 0;
  if (!r.Str(map.Title, "the title") || !r.Int(map.Width, "the width") || !r.Int(map.Height, "the height"))
    return false;
  // Each parameter takes at least one byte, its length byte.
  if (!r.Count(n, 1, "the parameter count")) return false;
  map.Params.resize(n);
  for (std::string& p : map.Params)
    if (!r.Str(p, "a parameter")) return false;
  if (!r.Str(map.Background, "the background name")) return false;
  if (!r.Count(n, MinBlockBytes, "the block count")) return false;
  map.Blocks.resize(n);
  for (TMapBlock& b : map.Blocks)
    if (!r.Int(b.X, "a block") || !r.Int(b.Y, "a block") || !r.Int(b.Z, "a block") || !r.Int(b.Kind, "a block") ||
        !r.Str(b.Image, "a block's image name"))
      return false;
  if (!r.Count(n, FruitBytes, "the fruit count")) return false;
  map.Fruits.resize(n);
  for (TMapFruit& f : map.Fruits)
    if (!r.Int(f.X, "a fruit") || !r.Int(f.Y, "a fruit") || !r.Int(f.Z, "a fruit") || !r.Int(f.Kind, "a fruit") ||
        !r.Int(f.Extra, "a fruit"))
      return false;
  if (!r.Count(n, MinWalkerBytes, "the monster count")) return false;
  map.Walkers.resize(n);
  for (TMapWalker& m : map.Walkers) {
    uint8_t points = 0;
    if (!r.Int(m.X, "a monster") || !r.Int(m.Y, "a monster") || !r.Int(m.Z, "a monster") ||
        !r.Int(m.Kind, "a monster") || !r.Int(m.Step, "a monster") || !r.Byte(points, "a monster"))
      return false;
    // Checks that the whole path fits before resizing; at most 255 * 8 = 2040 bytes are needed.
    if (r.Left() < points * PointBytes) return r.Fail("file ends inside a monster's path");
    m.Points.resize(points);
    for (TMapPathPoint& p : m.Points)
      if (!r.Int(p.X, "a path point") || !r.Int(p.Y, "a path point")) return false;
  }
  // Any trailing byte makes the file invalid.
  if (r.Left() != 0) return r.Fail(std::to_string(r.Left()) + " bytes follow the last monster");
  // These parameter checks run after the structure is read, and their messages carry no offset.
  if (map.Params.size() < RequiredParams) {
    error = "only " + std::to_string(map.Params.size()) +
            " parameters; the game needs 3 (active monsters, unused, cloud image)";
    return false;
  }
  if (!WholeNumber(map.Params[0])) {
    error = "parameter 0 (active monsters) \"" + map.Params[0] + "\" is not a whole number";
    return false;
  }
  return true;
}

}  // namespace pdc
