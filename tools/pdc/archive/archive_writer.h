#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pdc {

// One record ready to be stored: compressed data with the fields of its 44-byte header.
struct TPackedRecord {
  std::string Name;
  int Kind = 0;
  uint32_t OrigSize = 0;
  std::array<uint8_t, 16> Checksum{};
  std::vector<uint8_t> Packed;  // a zlib stream
};

// Every record gets this stamp so that the same sources give the same bytes.
constexpr double RecordStamp = 0.0;

// Compresses and checksums one record's bytes. Empty data cannot be stored (a record that
// inflates to nothing never reads back), nor can a name longer than the format's limit.
bool PackRecord(const std::string& name, int kind, const std::vector<uint8_t>& data, TPackedRecord& out,
                std::string& error);

// Lays records out as an archive: header, the records in the order added, then the table.
class TArchiveWriter {
 public:
  void Add(TPackedRecord record) { Records.push_back(std::move(record)); }
  int Count() const { return int(Records.size()); }
  // The whole file. False when it would not fit the format's 32-bit offsets.
  bool Bytes(std::vector<uint8_t>& out, std::string& error) const;
  // Written whole or not at all (a temporary file renamed over the path).
  bool Write(const std::string& path, std::string& error) const;

 private:
  std::vector<TPackedRecord> Records;
};

// The 44-byte record header as the archive stores it.
void AppendRecordHeader(const TPackedRecord& record, std::vector<uint8_t>& out);

// Writes bytes to path through a temporary file and a rename.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace pdc
