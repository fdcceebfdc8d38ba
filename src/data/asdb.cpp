#include "data/asdb.h"
#include "data/parallel_for.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "data/shared_file.h"
#include "platform/text_util.h"

namespace pd {
namespace {

constexpr std::string_view InvalidRecordName = "[invalid-record-#]";
constexpr char Signature[4] = {'A', 'S', 'D', 'b'};
constexpr size_t TableEntryMinSize = 8;  // name length and record offset, empty name

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool ReadU32(TSharedReadFile& file, uint32_t& value) {
  uint8_t b[4];
  if (!file.ReadExact(b, 4)) return false;
  value = Le32(b);
  return true;
}

// Fills the fields of a record header in their stored order, as far as `got` bytes reach.
// True only when the whole header was there.
bool ParseRecordHeader(const uint8_t* h, size_t got, TRecordInfo& r) {
  if (got >= 2) r.RecordKind = Le16(h);
  if (got >= 6) r.OrigSize = Le32(h + 2);
  if (got >= 10) r.PackedSize = Le32(h + 6);
  if (got >= 18) std::memcpy(&r.Stamp, h + 10, 8);  // IEEE double, little-endian hosts
  if (got >= 34) std::memcpy(r.Checksum.data(), h + 18, 16);
  if (got >= 36) r.Secure = h[34];
  if (got >= 44) std::memcpy(r.InitVector.data(), h + 36, 8);
  return got >= RecordHeaderSize;
}

struct TMdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

void TASDb::SetFileName(std::string fileName) {
  Name = std::move(fileName);
  IsOpened = false;
  TableParsed = false;
}

int TASDb::RecordKind(int index) const {
  return index >= 0 && index < RecordCount() ? Records[size_t(index)].RecordKind : 0;
}

std::string TASDb::RecordName(int index) const {
  return index >= 0 && index < RecordCount() ? Records[size_t(index)].Name : std::string(InvalidRecordName);
}

const TRecordInfo* TASDb::Record(int index) const {
  return index >= 0 && index < RecordCount() ? &Records[size_t(index)] : nullptr;
}

int TASDb::FindRecord(std::string_view name) const {
  for (size_t i = 0; i < Records.size(); ++i)
    if (EqualsIgnoreCase(Records[i].Name, name)) return int(i);
  return -1;
}

bool TASDb::Open() {
  std::error_code ec;
  switch (Mode) {
    case opUpdate:
      IsOpened = std::filesystem::exists(Name, ec) ? ReadTable() : CreateEmpty();
      break;
    case opOverwrite:
      IsOpened = CreateEmpty();
      break;
    case opReadOnly:
      IsOpened = ReadTable();
      break;
    default:
      IsOpened = true;  // kept: an unknown mode opens without touching the file
      break;
  }
  return IsOpened;
}

// The empty archive is written whole or not at all: a temporary file renamed over the name.
bool TASDb::CreateEmpty() {
  Head.Signature = {Signature[0], Signature[1], Signature[2], Signature[3]};
  Head.RecordCount = 0;
  Head.TableOffset = ArchiveHeaderSize;
  Records.clear();
  uint8_t bytes[ArchiveHeaderSize] = {};
  std::memcpy(bytes, Signature, 4);
  bytes[8] = uint8_t(ArchiveHeaderSize);
  const std::string tmp = Name + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(bytes, 1, sizeof bytes, f) == sizeof bytes;
  written = (std::fclose(f) == 0) && written;
  if (!written || std::rename(tmp.c_str(), Name.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  Size = ArchiveHeaderSize;
  return true;
}

// Archives are outside bytes: no exception (memory running out for a damaged size, say) leaves
// a read, which fails instead.
bool TASDb::ReadTable() try {
  TSharedReadFile file;
  if (!file.Open(Name)) {
    Records.clear();
    return false;
  }
  return ReadTable(file);
} catch (const std::exception&) {
  Records.clear();
  return false;
}

// The table is parsed again only when the file is another version than the one last parsed:
// parsing seeks to every record's header, which costs more than the read of a small record.
// A table kept from an earlier version can at worst make a read fail its checksum, never give
// other bytes.
bool TASDb::ReadTable(TSharedReadFile& file) {
  TFileIdentity identity;
  const bool known = file.IsOpen() && file.Identity(identity);
  if (known && TableParsed && identity == ParsedVersion) return true;
  TableParsed = false;  // stays so when parsing fails or throws halfway
  const bool parsed = ParseTable(file);
  TableParsed = parsed && known;
  if (TableParsed) ParsedVersion = identity;
  return parsed;
}

bool TASDb::ParseTable(TSharedReadFile& file) {
  Records.clear();
  if (!file.IsOpen() || !file.Seek(0)) return false;
  uint8_t h[ArchiveHeaderSize];
  if (!file.ReadExact(h, sizeof h)) return false;
  std::memcpy(Head.Signature.data(), h, 4);
  Head.RecordCount = Le32(h + 4);
  Head.TableOffset = Le32(h + 8);
  Size = file.Size();

  // A table that cannot fit in the file fails at reading; failing before sizing the array keeps
  // a damaged count from asking for gigabytes.
  const int64_t tableRoom = Size - int64_t(Head.TableOffset);
  if (Head.RecordCount > 0 && (tableRoom < 0 || uint64_t(Head.RecordCount) > uint64_t(tableRoom) / TableEntryMinSize))
    return false;
  if (!file.Seek(Head.TableOffset)) return false;
  Records.resize(Head.RecordCount);
  int64_t position = Head.TableOffset;
  for (TRecordInfo& r : Records) {
    uint32_t length = 0;
    bool ok = ReadU32(file, length) && int64_t(length) <= Size - position - 4;
    if (ok) {
      r.Name.resize(length);
      ok = file.ReadExact(r.Name.data(), length) && ReadU32(file, r.RecordOffset);
    }
    if (!ok) {
      Records.clear();
      return false;
    }
    position += 8 + int64_t(length);
  }
  for (TRecordInfo& r : Records) {
    uint8_t header[RecordHeaderSize];
    if (!file.Seek(r.RecordOffset)) return false;
    if (!ParseRecordHeader(header, file.Read(header, sizeof header), r)) return false;  // entries so far stay
  }
  return true;
}

namespace {

// A record's packed bytes, as stored after its header; false for a short or failed read.
bool ReadPacked(TSharedReadFile& file, const TRecordInfo& r, std::vector<uint8_t>& packed) {
  const int64_t start = int64_t(r.RecordOffset) + int64_t(RecordHeaderSize);
  if (start + int64_t(r.PackedSize) > file.Size()) return false;  // would be a short read
  packed.resize(r.PackedSize);
  return file.Seek(start) && file.ReadExact(packed.data(), packed.size());
}

}  // namespace

bool TASDb::ReadRecord(std::string_view recordName, std::vector<uint8_t>& data) try {
  data.clear();
  TSharedReadFile file;
  if (!file.Open(Name)) return false;
  if (!ReadTable(file)) return false;
  const int index = FindRecord(recordName);
  if (index < 0) return false;
  const TRecordInfo& r = Records[size_t(index)];
  std::vector<uint8_t> packed;
  if (!ReadPacked(file, r, packed)) return false;
  file.Close();
  return UnpackRecord(r, packed, data);
} catch (const std::exception&) {
  data.clear();
  return false;
}

// Enciphered records (Secure set) are taken as stored: no archive key is ever set, so such a
// record fails at inflating or at the checksum.
bool UnpackRecord(const TRecordInfo& r, const std::vector<uint8_t>& packed, std::vector<uint8_t>& out) {
  out.clear();
  std::vector<uint8_t> plain;
  if (!InflateRecord(packed.data(), packed.size(), r.OrigSize, plain)) return false;
  std::array<uint8_t, 16> digest{};
  if (!Md5Digest(plain.data(), plain.size(), digest) || digest != r.Checksum) return false;
  out = std::move(plain);
  return true;
}

bool TASDb::ReadRecordsOfKind(int kind, std::vector<std::string>& names,
                              std::vector<std::vector<uint8_t>>& out) try {
  names.clear();
  out.clear();
  TSharedReadFile file;
  if (!file.Open(Name) || !ReadTable(file)) return false;
  std::vector<const TRecordInfo*> wanted;
  std::vector<std::vector<uint8_t>> packed;
  for (const TRecordInfo& r : Records) {
    if (r.RecordKind != kind) continue;
    wanted.push_back(&r);
    names.push_back(r.Name);
    std::vector<uint8_t>& bytes = packed.emplace_back();
    if (!ReadPacked(file, r, bytes)) bytes.clear();  // left empty: reported as damaged
  }
  file.Close();
  out.resize(wanted.size());
  ParallelFor(wanted.size(), [&](size_t i) {
    if (!packed[i].empty() && !UnpackRecord(*wanted[i], packed[i], out[i])) out[i].clear();
  });
  return true;
} catch (const std::exception&) {
  names.clear();
  out.clear();
  return false;
}

bool TASDb::ReadToStream(std::string_view recordName, std::ostream& stream) {
  std::vector<uint8_t> data;
  if (!ReadRecord(recordName, data)) return false;
  stream.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  return bool(stream);
}

bool InflateRecord(const uint8_t* packed, size_t packedSize, uint32_t origSize, std::vector<uint8_t>& out) {
  out.clear();
  if (origSize == 0 || packedSize > UINT32_MAX) return false;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
  z.next_in = const_cast<Bytef*>(packed);
  z.avail_in = uInt(packedSize);
  // Grow by the packed size rounded up to 256 bytes; one byte past origSize is enough to know
  // the record is too long, so a damaged record cannot make the output balloon.
  const uint64_t step = std::max<uint64_t>(256, ((uint64_t(packedSize) + 255) / 256) * 256);
  const uint64_t limit = uint64_t(origSize) + 1;
  // Deflate packs at most about 1032:1, so room beyond that is never needed; within it, one
  // allocation saves copying the output at every step.
  out.reserve(size_t(std::min<uint64_t>(limit, uint64_t(packedSize) * 1032 + 256)));
  for (;;) {
    const uint64_t grow = std::min<uint64_t>(step, limit - out.size());
    if (grow == 0) return false;
    const size_t before = out.size();
    out.resize(before + grow);
    z.next_out = out.data() + before;
    z.avail_out = uInt(grow);
    const int rc = inflate(&z, Z_NO_FLUSH);
    out.resize(before + (grow - z.avail_out));
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) return false;  // data error, or the input ended before the stream did
    if (z.avail_in == 0 && z.avail_out > 0) return false;
  }
  return out.size() == origSize;
}

bool Md5Digest(const uint8_t* data, size_t size, std::array<uint8_t, 16>& digest) {
  std::unique_ptr<EVP_MD_CTX, TMdCtxFree> ctx(EVP_MD_CTX_new());
  unsigned int length = 0;
  return ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
         EVP_DigestUpdate(ctx.get(), data, size) == 1 &&
         EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) == 1 && length == digest.size();
}

}  // namespace pd
