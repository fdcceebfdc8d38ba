#pragma once
// The screen source (content/gui/*.txt): an indented tree of controls with their properties,
// compiled into the game's screen file. Format in docs/formats.md, "Screen source".
#include <map>
#include <string>
#include <vector>

#include "gui/screen_file.h"

namespace pdc {

// Store indices of the pictures and fonts by lower-case name, as the game numbers them.
struct TStoreIndices {
  std::map<std::string, int> Images;
  std::map<std::string, int> Fonts;
};

// One source file's text. Every property name, kind and value is checked against the game's
// own control classes; errors are "PATH:LINE: message".
bool ParseScreenSource(const std::string& text, const std::string& path, const TStoreIndices& indices,
                       std::vector<pd::TScreenRecord>& roots, std::string& error);

// Every control the game looks up is there, with its class. Error names the first missing.
bool CheckNamedControls(const std::vector<pd::TScreenRecord>& roots, std::string& error);

}  // namespace pdc
