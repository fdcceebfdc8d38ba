#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "particles/particle_record.h"

namespace pdc {

// Compiles one readable effect source (content/particles/NAME.txt, format in
// content/particles/README.md) into its 136-byte record. Pure: the same text always gives
// the same bytes. On failure Error says which line is wrong and why.
bool CompileParticleSource(std::string_view text, pd::TParticleBlock& record, std::string& error);

struct TParticleRecordFile {
  std::string Name;  // record name: the file's base name + ".pss"
  pd::TParticleBlock Record;
};

// Every *.txt of a folder, in name order; error names the file.
bool CompileParticleFolder(const std::string& folder, std::vector<TParticleRecordFile>& records,
                           std::string& error);

}  // namespace pdc
