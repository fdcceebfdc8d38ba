#include "data/map_loader.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>

#include "platform/paths.h"

namespace pd {
namespace {

// Smallest file sizes of one entry, used to bound the counts.
constexpr size_t MinBlockBytes = 4 * 4 + 1;
constexpr size_t FruitBytes = 5 * 4;
constexpr size_t MinMonsterBytes = 5 * 4 + 1;

// Reads little-endian fields. Past the end it reads nothing, leaves the target alone and
// remembers the part of the file it was reading: the file ended early.
class TMapReader {
 public:
  TMapReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}

  size_t Left() const { return Size - Pos; }
  // The part of the file read from now on, named in the error.
  void Part(const char* name) { Reading = name; }
  // Where the file ended early, or null.
  const char* EndedIn() const { return Ended; }

  void Int(int32_t& v) {
    if (Left() < 4) return End();
    v = int32_t(uint32_t(Data[Pos]) | uint32_t(Data[Pos + 1]) << 8 | uint32_t(Data[Pos + 2]) << 16 |
                uint32_t(Data[Pos + 3]) << 24);
    Pos += 4;
  }

  void Byte(uint8_t& v) {
    if (Left() < 1) return End();
    v = Data[Pos++];
  }

  void ShortString(std::string& s) {
    if (Left() < 1) return End();
    const size_t length = Data[Pos++];
    if (Left() < length) return End();
    s.assign(reinterpret_cast<const char*>(Data + Pos), length);
    Pos += length;
  }

  // A count as read, made at least 0 and at most the entries the rest of the file can hold;
  // a count of more entries than that means the file ended early.
  size_t Count(size_t minEntryBytes) {
    int32_t n = 0;
    Int(n);
    if (n <= 0) return 0;
    const size_t fits = Left() / minEntryBytes;
    if (size_t(n) > fits) {
      End();
      return fits;
    }
    return size_t(n);
  }

 private:
  void End() {
    Pos = Size;
    if (!Ended) Ended = Reading;
  }

  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
  const char* Reading = "";
  const char* Ended = nullptr;
};

}  // namespace

void TMapLoader::Clear() {
  Width = DefaultWidth;
  Height = DefaultHeight;
  Title.clear();
  BackgroundName.clear();
  Error.clear();
  Params.clear();
  Blocks.clear();
  Fruits.clear();
  Monsters.clear();
}

// A map is outside bytes: memory running out on one (a huge file) is a failed load, not the
// game's end.
bool TMapLoader::Load(std::string_view fileName) try {
  std::ifstream in(ResolvePath(fileName), std::ios::binary);
  if (!in) {
    Error = "the file cannot be opened";
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Error = "the file cannot be read";
    return false;
  }
  return LoadFromMemory(bytes.data(), bytes.size());
} catch (const std::exception& e) {
  Clear();
  Error = std::string("the file cannot be loaded: ") + e.what();
  return false;
}

bool TMapLoader::LoadFromMemory(const uint8_t* data, size_t size) {
  TMapReader r(data, size);
  r.Part("title");
  r.ShortString(Title);
  r.Part("field size");
  r.Int(Width);
  r.Int(Height);

  // Every parameter takes at least its length byte.
  r.Part("parameters");
  Params.resize(r.Count(1));
  for (std::string& p : Params) r.ShortString(p);
  r.Part("background name");
  r.ShortString(BackgroundName);

  r.Part("blocks");
  Blocks.resize(r.Count(MinBlockBytes));
  for (size_t k = Blocks.size(); k-- > 0;) {
    TBlockInfo& b = Blocks[k];
    r.Int(b.X);
    r.Int(b.Y);
    r.Int(b.Z);
    r.Int(b.Kind);
    r.ShortString(b.ImageName);
  }

  r.Part("fruit");
  Fruits.resize(r.Count(FruitBytes));
  for (size_t k = Fruits.size(); k-- > 0;) {
    TFruitInfo& f = Fruits[k];
    r.Int(f.X);
    r.Int(f.Y);
    r.Int(f.Z);
    r.Int(f.Kind);
    r.Int(f.Extra);
  }

  r.Part("monsters");
  Monsters.resize(r.Count(MinMonsterBytes));
  for (size_t k = Monsters.size(); k-- > 0;) {
    TEnemyInfo& m = Monsters[k];
    r.Int(m.X);
    r.Int(m.Y);
    r.Int(m.Z);
    r.Int(m.Kind);
    r.Int(m.Step);
    uint8_t points = uint8_t(m.Points.size());
    r.Byte(points);
    m.Points.resize(points);  // at most 255, so no bound is needed
    for (size_t j = m.Points.size(); j-- > 0;) {
      r.Int(m.Points[j].X);
      r.Int(m.Points[j].Y);
    }
  }

  if (const char* part = r.EndedIn()) {
    Error = std::string("the file ends inside the ") + part;
    return false;
  }
  Error.clear();
  return true;
}

}  // namespace pd
