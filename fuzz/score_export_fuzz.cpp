// The score service's import reader: any text is refused with a reason or read into rows that
// write back to an export it reads the same way.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "export_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<pd::scores::TScoreRow> rows, again;
  std::string error;
  const pd::scores::TLimits limits;
  if (!pd::scores::ReadExport(input, limits, rows, error)) {
    if (error.empty() || !rows.empty()) std::abort();
    return 0;
  }
  if (!pd::scores::ReadExport(pd::scores::WriteExport(rows), limits, again, error) ||
      again.size() != rows.size())
    std::abort();
  return 0;
}
