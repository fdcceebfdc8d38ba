/*
 * Writes test archives directly as bytes: MakeArchive lays down a 12-byte header (signature,
 * record count, table offset), then each record's header and stored bytes, then a name table. It
 * reports through TLayout where each part landed, so a test can corrupt one exact field. Le16 and
 * Le32 append little-endian integers, and PatchLe32 overwrites one in place. WriteFile, ReadFile
 * and TTempDir move the bytes through a separate folder for each object.
 */
#pragma once
// Builds archive files byte by byte for the tests, independently of the content compiler, so
// that damaged layouts can be made on purpose.
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/asdb.h"

namespace pd::test {

struct TTestRecord {
  TTestRecord(std::string name, uint16_t kind, std::vector<uint8_t> data)
      : Name(std::move(name)), Kind(kind), Data(std::move(data)) {}
  std::string Name;
  uint16_t Kind = 0;
  std::vector<uint8_t> Data;        // plain bytes
  uint16_t Secure = 0;
  std::vector<uint8_t> PackedOverride;  // stored instead of the compressed data when not empty
};

inline void Le16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void Le32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
inline void PatchLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Makes a level-6 zlib stream with its Adler-32 trailer; the buffer starts at compressBound and
// shrinks to the size compress2 reports.
inline std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
  uLongf size = compressBound(uLong(data.size()));
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, data.data(), uLong(data.size()), 6);
  out.resize(size);
  return out;
}

inline std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Where each part landed, so tests can damage exactly one.
struct TLayout {
  std::vector<size_t> RecordOffsets;  // record headers
  size_t TableOffset = 0;
};

// Each record header puts kind at +0, plain size at +2, stored size at +6, stamp at +10, MD5 of
// the plain data at +18, Secure at +34 and eight 0x11 bytes at +36, with the stored bytes right
// after. The table offset at byte 8 starts as 0 and is patched once the records are written.
inline std::vector<uint8_t> MakeArchive(const std::vector<TTestRecord>& records, TLayout* layout = nullptr) {
  std::vector<uint8_t> out = {'A', 'S', 'D', 'b'};
  Le32(out, uint32_t(records.size()));
  Le32(out, 0);
  TLayout l;
  for (const TTestRecord& r : records) {
    l.RecordOffsets.push_back(out.size());
    // An override sets the stored bytes and the stored size, while the plain size and MD5 still
    // describe Data.
    std::vector<uint8_t> packed = r.PackedOverride.empty() ? Compress(r.Data) : r.PackedOverride;
    std::array<uint8_t, 16> md5{};
    Md5Digest(r.Data.data(), r.Data.size(), md5);
    Le16(out, r.Kind);
    Le32(out, uint32_t(r.Data.size()));
    Le32(out, uint32_t(packed.size()));
    const double stamp = 45000.5;
    uint8_t s[8];
    // The stamp is copied in host byte order, unlike the integer fields.
    std::memcpy(s, &stamp, 8);
    out.insert(out.end(), s, s + 8);
    out.insert(out.end(), md5.begin(), md5.end());
    Le16(out, r.Secure);
    out.insert(out.end(), 8, uint8_t(0x11));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  l.TableOffset = out.size();
  PatchLe32(out, 8, uint32_t(out.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    Le32(out, uint32_t(records[i].Name.size()));
    out.insert(out.end(), records[i].Name.begin(), records[i].Name.end());
    // Each table entry holds the name length, the name bytes, then the absolute offset of that
    // record's header.
    Le32(out, uint32_t(l.RecordOffsets[i]));
  }
  if (layout) *layout = l;
  return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder under the system's temporary folder, removed with the object.
class TTempDir {
 public:
  TTempDir() {
    // The pid plus a per-process counter keeps the folders of different processes and of different
    // objects apart.
    static int counter = 0;
    Path = (std::filesystem::temp_directory_path() /
            ("pd_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter))).string();
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  // The error_code overload keeps the destructor from throwing if removal fails.
  ~TTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string File(const std::string& name) const { return Path + "/" + name; }
  std::string Path;
};

}  // namespace pd::test
