/*
 * Turns records into an ASDb archive image. PackRecord checks name, kind and size, stores an MD5
 * of the original bytes and compresses them with zlib at its best level. TArchiveWriter::Bytes
 * lays out a header of magic, record count and table offset, then each record's fixed header
 * followed by its compressed bytes, then a name table of length, name and offset per record.
 * WriteFileAtomically writes through a temporary file and a rename.
 */
#include "pdc/archive/archive_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/asdb.h"

namespace pdc {
namespace {

constexpr size_t MaxNameLength = 255;

// Writes only the low 16 bits, which is why PackRecord limits kind to 0xFFFF.
void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PatchLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

bool PackRecord(const std::string& name, int kind, const std::vector<uint8_t>& data, TPackedRecord& out,
                std::string& error) {
  if (name.empty() || name.size() > MaxNameLength) {
    error = "record name \"" + name + "\" must have 1.." + std::to_string(MaxNameLength) + " characters";
    return false;
  }
  if (data.empty() || data.size() > UINT32_MAX) {
    error = "record \"" + name + "\" has no data or too much";
    return false;
  }
  if (kind < 0 || kind > 0xFFFF) {
    error = "record \"" + name + "\" has kind " + std::to_string(kind) + ", beyond 16 bits";
    return false;
  }
  out.Name = name;
  out.Kind = kind;
  out.OrigSize = uint32_t(data.size());
  if (!pd::Md5Digest(data.data(), data.size(), out.Checksum)) {
    error = "cannot compute MD5";
    return false;
  }
  // compressBound gives the worst-case size so compress2 has room; compress2 then sets packedSize
  // to the real length, and the buffer shrinks to it.
  uLongf packedSize = compressBound(uLong(data.size()));
  out.Packed.resize(packedSize);
  if (compress2(out.Packed.data(), &packedSize, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK) {
    error = "cannot compress record \"" + name + "\"";
    return false;
  }
  out.Packed.resize(packedSize);
  return true;
}

void AppendRecordHeader(const TPackedRecord& r, std::vector<uint8_t>& out) {
  PutLe16(out, uint32_t(r.Kind));
  PutLe32(out, r.OrigSize);
  PutLe32(out, uint32_t(r.Packed.size()));
  uint8_t stamp[8];
  // RecordStamp is copied as raw bytes in host order, unlike the explicit little-endian fields
  // around it.
  std::memcpy(stamp, &RecordStamp, 8);
  out.insert(out.end(), stamp, stamp + 8);
  out.insert(out.end(), r.Checksum.begin(), r.Checksum.end());
  PutLe16(out, 0);                    // Secure: never enciphered
  out.insert(out.end(), 8, uint8_t(0));  // InitVector
}

bool TArchiveWriter::Bytes(std::vector<uint8_t>& out, std::string& error) const {
  out.clear();
  out.insert(out.end(), {'A', 'S', 'D', 'b'});
  PutLe32(out, uint32_t(Records.size()));
  PutLe32(out, 0);  // table offset, patched below
  std::vector<uint32_t> offsets;
  for (const TPackedRecord& r : Records) {
    // Stops before an offset could pass 32 bits; the check after the loop then reports the error.
    if (out.size() > UINT32_MAX) break;
    offsets.push_back(uint32_t(out.size()));
    AppendRecordHeader(r, out);
    out.insert(out.end(), r.Packed.begin(), r.Packed.end());
  }
  if (out.size() > UINT32_MAX) {
    error = "archive would be larger than 4 GiB";
    return false;
  }
  // The table offset lives at byte 8, after the four magic bytes and the count.
  PatchLe32(out, 8, uint32_t(out.size()));
  for (size_t i = 0; i < Records.size(); ++i) {
    // Entries follow record order, so offsets[i] belongs to Records[i]; this point is reached only
    // when the loop ran to the end, so offsets has one entry per record.
    PutLe32(out, uint32_t(Records[i].Name.size()));
    out.insert(out.end(), Records[i].Name.begin(), Records[i].Name.end());
    PutLe32(out, offsets[i]);
  }
  return true;
}

bool TArchiveWriter::Write(const std::string& path, std::string& error) const {
  std::vector<uint8_t> bytes;
  return Bytes(bytes, error) && WriteFileAtomically(path, bytes, error);
}

// The temporary file sits beside the target, and on POSIX systems rename replaces the old file in
// one step, so a reader sees either the old archive or the whole new one.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = tmp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a failed fwrite, and its own failure also counts.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = path + ": cannot write: " + std::strerror(errno);
    // The temporary file is removed on any failure; errno may come from the write, the close or
    // the rename.
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace pdc
