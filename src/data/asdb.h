#pragma once
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/shared_file.h"

namespace pd {


// Record kinds the stores load; any other kind is a raw record found by name (".pss").
constexpr int RecordKindImage = 1;
constexpr int RecordKindFont = 3;

constexpr size_t ArchiveHeaderSize = 12;
constexpr size_t RecordHeaderSize = 44;

enum TOpenModes : int { opUpdate = 0, opOverwrite = 1, opReadOnly = 2 };

struct TArchiveHeader {
  std::array<char, 4> Signature{};  // "ASDb" when written; never checked on reading
  uint32_t RecordCount = 0;
  uint32_t TableOffset = 0;
};

struct TRecordInfo {
  std::string Name;
  uint32_t RecordOffset = 0;
  int RecordKind = 0;
  uint32_t OrigSize = 0;
  uint32_t PackedSize = 0;
  double Stamp = 0;
  std::array<uint8_t, 16> Checksum{};
  uint8_t Secure = 0;  // only the low byte of the stored 16 bits
  std::array<uint8_t, 8> InitVector{};
};

// A record archive: one file of named, individually zlib-compressed records, each with the MD5
// of its uncompressed bytes. The file is never held open between operations: each table read
// and each record read opens it (sharing reads, keeping writers out) and closes it again.
// Nothing here raises; every failure is a false result.
class TASDb {
 public:
  TASDb() = default;
  TASDb(std::string fileName, TOpenModes mode) : Name(std::move(fileName)), Mode(mode) {}

  const std::string& FileName() const { return Name; }
  // A new file name marks the archive closed; the next EnsureOpen opens it.
  void SetFileName(std::string fileName);
  TOpenModes OpenMode() const { return Mode; }
  void SetOpenMode(TOpenModes mode) { Mode = mode; }
  bool Opened() const { return IsOpened; }
  int64_t FileSize() const { return Size; }
  const TArchiveHeader& Header() const { return Head; }
  // The version of the file the table was last read from; false when none is known.
  bool TableVersion(TFileIdentity& out) const {
    out = ParsedVersion;
    return TableParsed;
  }

  int RecordCount() const { return int(Records.size()); }
  // 0 for an index outside the table.
  int RecordKind(int index) const;
  // "[invalid-record-#]" for an index outside the table.
  std::string RecordName(int index) const;
  // The whole table entry, or null outside the table.
  const TRecordInfo* Record(int index) const;
  // First record whose name equals name ignoring letter case, or -1.
  int FindRecord(std::string_view name) const;

  bool Open();
  bool EnsureOpen() { return IsOpened || Open(); }

  // The uncompressed bytes of the named record; every read checks the file first and re-reads
  // the table when the file was replaced or written since the table was last read.
  bool ReadRecord(std::string_view name, std::vector<uint8_t>& data);
  // ReadRecord, then all OrigSize bytes written at the stream's position; nothing on failure.
  bool ReadToStream(std::string_view name, std::ostream& stream);
  // Every record of one kind, in table order, read in one pass over the file (the table is
  // read once); the unpacking and checking runs on several threads. out[i] is empty where
  // record i of the kind failed to read, inflate or match its checksum; names[i] is its name.
  // False when the file or its table cannot be read.
  bool ReadRecordsOfKind(int kind, std::vector<std::string>& names, std::vector<std::vector<uint8_t>>& out);

 private:
  bool CreateEmpty();
  bool ReadTable();
  bool ReadTable(TSharedReadFile& file);
  bool ParseTable(TSharedReadFile& file);

  std::string Name;
  TOpenModes Mode = opUpdate;
  bool IsOpened = false;
  int64_t Size = 0;
  TArchiveHeader Head;
  std::vector<TRecordInfo> Records;
  bool TableParsed = false;      // Records are the table of the file version below
  TFileIdentity ParsedVersion;
  std::vector<uint8_t> Key;  // the archive key of enciphered records; this game sets none
};

// Inflates a zlib stream that must give exactly origSize bytes (origSize > 0). The output grows
// in steps derived from the packed size and never beyond origSize + 1 bytes.
bool InflateRecord(const uint8_t* packed, size_t packedSize, uint32_t origSize, std::vector<uint8_t>& out);
// Inflates a record's packed bytes and checks them against its checksum.
bool UnpackRecord(const TRecordInfo& record, const std::vector<uint8_t>& packed, std::vector<uint8_t>& out);
// MD5 (RFC 1321) of a byte run; false when the digest cannot be computed.
bool Md5Digest(const uint8_t* data, size_t size, std::array<uint8_t, 16>& digest);

}  // namespace pd
