#include "data/map_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/paths.h"

namespace pd {
namespace {

// Smallest file sizes of one entry, used to bound the counts.
constexpr size_t MinBlockBytes = 4 * 4 + 1;
constexpr size_t FruitBytes = 5 * 4;
constexpr size_t MinMonsterBytes = 5 * 4 + 1;

// Reads little-endian fields; past the end it reads nothing and leaves the target alone.
class TMapReader {
 public:
  TMapReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}

  size_t Left() const { return Size - Pos; }

  void Int(int32_t& v) {
    if (Left() < 4) {
      Pos = Size;
      return;
    }
    v = int32_t(uint32_t(Data[Pos]) | uint32_t(Data[Pos + 1]) << 8 | uint32_t(Data[Pos + 2]) << 16 |
                uint32_t(Data[Pos + 3]) << 24);
    Pos += 4;
  }

  void Byte(uint8_t& v) {
    if (Left() < 1) return;
    v = Data[Pos++];
  }

  void ShortString(std::string& s) {
    if (Left() < 1) return;
    const size_t length = Data[Pos++];
    const size_t n = std::min(length, Left());
    s.assign(reinterpret_cast<const char*>(Data + Pos), n);
    Pos += n;
  }

  // A count as read, made at least 0 and at most the entries the rest of the file can hold.
  size_t Count(size_t minEntryBytes) {
    int32_t n = 0;
    Int(n);
    if (n <= 0) return 0;
    return std::min<size_t>(size_t(n), Left() / minEntryBytes);
  }

 private:
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
};

}  // namespace

void TMapLoader::Clear() {
  Width = DefaultWidth;
  Height = DefaultHeight;
  Title.clear();
  BackgroundName.clear();
  Params.clear();
  Blocks.clear();
  Fruits.clear();
  Monsters.clear();
}

bool TMapLoader::Load(std::string_view fileName) {
  std::ifstream in(ResolvePath(fileName), std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  LoadFromMemory(bytes.data(), bytes.size());
  return true;
}

void TMapLoader::LoadFromMemory(const uint8_t* data, size_t size) {
  TMapReader r(data, size);
  r.ShortString(Title);
  r.Int(Width);
  r.Int(Height);

  // Every parameter takes at least its length byte.
  Params.resize(r.Count(1));
  for (std::string& p : Params) r.ShortString(p);
  r.ShortString(BackgroundName);

  Blocks.resize(r.Count(MinBlockBytes));
  for (size_t k = Blocks.size(); k-- > 0;) {
    TBlockInfo& b = Blocks[k];
    r.Int(b.X);
    r.Int(b.Y);
    r.Int(b.Z);
    r.Int(b.Kind);
    r.ShortString(b.ImageName);
  }

  Fruits.resize(r.Count(FruitBytes));
  for (size_t k = Fruits.size(); k-- > 0;) {
    TFruitInfo& f = Fruits[k];
    r.Int(f.X);
    r.Int(f.Y);
    r.Int(f.Z);
    r.Int(f.Kind);
    r.Int(f.Extra);
  }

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
}

}  // namespace pd
