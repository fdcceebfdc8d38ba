#pragma once
#include <cstdint>
#include <string>

#include "pdc/archive/archive_writer.h"

namespace pdc {

// Records built by earlier runs, one file each, so that an unchanged picture or font is not
// rendered and compressed again. A cached record is used only when its key (what it was built
// from: kind, settings, digests of its sources) is the same and the file is newer than
// newestSource (the compiler itself).
bool LoadCachedRecord(const std::string& path, const std::string& key, int64_t newestSource, TPackedRecord& out);
bool SaveCachedRecord(const std::string& path, const std::string& key, const TPackedRecord& record,
                      std::string& error);

}  // namespace pdc
