#pragma once
#include <string>
#include <string_view>

namespace pd {

// Maps a game file name ("Data\data.vda", ".\data\level1.map") onto the file system, relative
// to the working directory: separators normalised, "." dropped, each component matched exactly
// or else ignoring letter case. Components that match nothing are kept as written, so a file
// about to be created gets the name the game gave it.
std::string ResolvePath(std::string_view gamePath);
bool FileExists(std::string_view gamePath);

// Started from elsewhere, the game changes to the folder that holds its data ("Data" beside
// the executable). Returns false when no such folder is found; the working directory stays.
bool ChangeToGameFolder();

}  // namespace pd
