/*
 * Keeps one built record per cache file so later runs can reuse it. The file holds the bytes
 * "PDCR", the key and the record name (each as a 32-bit little-endian length followed by its
 * bytes), the record header from AppendRecordHeader, and then the zlib data. SaveCachedRecord
 * writes that layout through WriteFileAtomically. LoadCachedRecord reads it back with TReader. It
 * refuses the file unless the file is at least as new as newestSource, every part is present, the
 * stored key equals the caller's key, and the header's packed size equals the bytes left.
 */
#include "pdc/archive/record_cache.h"

#include <cstring>

#include "data/asdb.h"
#include "pdc/file_util.h"

namespace pdc {
namespace {

constexpr char Magic[4] = {'P', 'D', 'C', 'R'};

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// A bounds-checked cursor over the file bytes. At never passes Bytes.size(), so the subtraction
// Bytes.size() - At cannot wrap, and a length field too large for what remains makes the read fail
// rather than overrun.
struct TReader {
  const std::vector<uint8_t>& Bytes;
  size_t At = 0;
  bool Take(void* dst, size_t n) {
    if (n > Bytes.size() - At) return false;
    std::memcpy(dst, Bytes.data() + At, n);
    At += n;
    return true;
  }
  bool Le32(uint32_t& v) {
    uint8_t b[4];
    if (!Take(b, 4)) return false;
    v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
  }
  bool Text(std::string& s) {
    uint32_t n = 0;
    if (!Le32(n) || n > Bytes.size() - At) return false;
    s.assign(reinterpret_cast<const char*>(Bytes.data() + At), n);
    At += n;
    return true;
  }
};

}  // namespace

bool LoadCachedRecord(const std::string& path, const std::string& key, int64_t newestSource, TPackedRecord& out) {
  const int64_t cached = FileTime(path);
  // A negative time counts as no usable cache. A file whose time equals newestSource is still
  // accepted.
  if (cached < 0 || cached < newestSource) return false;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  TReader r{bytes};
  char magic[4];
  std::string storedKey;
  TPackedRecord record;
  uint8_t header[pd::RecordHeaderSize];
  if (!r.Take(magic, 4) || std::memcmp(magic, Magic, 4) != 0 || !r.Text(storedKey) || storedKey != key ||
      !r.Text(record.Name) || !r.Take(header, sizeof header))
    return false;
  // Fields come from fixed offsets in the header: kind from bytes 0-1 (low byte first), original
  // size from 2-5, packed size from 6-9, and the checksum from 18-33.
  record.Kind = header[0] | (header[1] << 8);
  std::memcpy(&record.OrigSize, header + 2, 4);
  uint32_t packedSize = 0;
  std::memcpy(&packedSize, header + 6, 4);
  std::memcpy(record.Checksum.data(), header + 18, 16);
  // Everything after the header must be the zlib data, with no more and no less, so a file cut
  // short or with extra bytes is refused.
  if (packedSize != bytes.size() - r.At) return false;
  record.Packed.assign(bytes.begin() + std::ptrdiff_t(r.At), bytes.end());
  out = std::move(record);
  return true;
}

bool SaveCachedRecord(const std::string& path, const std::string& key, const TPackedRecord& record,
                      std::string& error) {
  std::vector<uint8_t> bytes(Magic, Magic + 4);
  PutLe32(bytes, uint32_t(key.size()));
  bytes.insert(bytes.end(), key.begin(), key.end());
  PutLe32(bytes, uint32_t(record.Name.size()));
  bytes.insert(bytes.end(), record.Name.begin(), record.Name.end());
  AppendRecordHeader(record, bytes);
  bytes.insert(bytes.end(), record.Packed.begin(), record.Packed.end());
  return WriteFileAtomically(path, bytes, error);
}

}  // namespace pdc
