#pragma once
#include "data/asdb.h"
#include "particles/particle_record_source.h"

namespace pd {

// A record archive as a source of particle records. The archive is opened on first use, as
// every loader of the game does.
class TArchiveRecordSource : public TParticleRecordSource {
 public:
  explicit TArchiveRecordSource(TASDb& archive) : Archive(archive) {}
  int RecordCount() override { return Archive.EnsureOpen() ? Archive.RecordCount() : 0; }
  std::string RecordName(int index) override { return Archive.RecordName(index); }
  bool ReadRecord(const std::string& name, std::vector<uint8_t>& data) override {
    return Archive.EnsureOpen() && Archive.ReadRecord(name, data);
  }

 private:
  TASDb& Archive;
};

}  // namespace pd
