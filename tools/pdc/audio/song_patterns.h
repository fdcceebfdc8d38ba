#pragma once
#include <string>

#include "pdc/audio/song_source.h"
#include "pdc/audio/xm_writer.h"

namespace pdc {

// The patterns the order list uses, in order of first use, and the order list itself.
bool BuildPatterns(const TSongSource& song, TXmModule& module, std::string& error);

}  // namespace pdc
