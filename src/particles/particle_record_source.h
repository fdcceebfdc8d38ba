#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pd {

// Named records the particle manager loads its effects from: a record archive in the game,
// a table of blocks in tests and tools.
class TParticleRecordSource {
 public:
  virtual ~TParticleRecordSource() = default;
  virtual int RecordCount() = 0;
  virtual std::string RecordName(int index) = 0;
  // The record's bytes; false (and data left as it was) when it cannot be read.
  virtual bool ReadRecord(const std::string& name, std::vector<uint8_t>& data) = 0;
};

}  // namespace pd
