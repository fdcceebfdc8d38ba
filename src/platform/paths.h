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

// Where the game keeps a file it writes (its settings, its own archive): in the game folder
// when the game may write there, otherwise in the user's data folder, whose folders are made
// on the way; the file is read back from the same place. An installed game lives in a folder
// the player cannot write.
std::string WritablePath(std::string_view gamePath);
bool GameFolderWritable();
// PREFIX/share/plotdefender or PREFIX/share/games/plotdefender: where an install keeps the data.
bool IsInstalledGameFolder(const std::string& dir);
// $XDG_DATA_HOME/plotdefender, by default ~/.local/share/plotdefender; empty without a home.
std::string UserDataFolder();

// Started from elsewhere, the game changes to the folder that holds its data ("Data" beside
// the executable, PREFIX/share/plotdefender for an installed PREFIX/bin/plotdefender, or
// PREFIX/share/games/plotdefender for PREFIX/games/plotdefender, as Debian's package has it).
// Returns false when no such folder is found; the working directory stays.
bool ChangeToGameFolder();
// The folder holding the game's data for the executable at exePath, by the rules above; empty
// when there is none.
std::string GameFolderFor(const std::string& exePath);

}  // namespace pd
