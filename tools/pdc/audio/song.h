#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "pdc/audio/xm_writer.h"

namespace pdc {

// Gives the text of a file the song includes ("include = drums.inc"); false when it can't.
using TIncludeReader = std::function<bool(const std::string& name, std::string& text)>;

// Compiles a song written in the text tracker notation (docs/formats.md, "Sounds and music")
// into a module. On failure Error names the file and line.
bool CompileSong(std::string_view text, const TIncludeReader& readInclude, TXmModule& module,
                 std::string& error);

}  // namespace pdc
