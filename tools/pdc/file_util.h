#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pdc {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
bool ReadFileText(const std::string& path, std::string& out);
// Modification time in nanoseconds since an arbitrary epoch; -1 when the file is missing.
int64_t FileTime(const std::string& path);
// The compiler itself: a changed compiler is a changed source of everything it makes.
int64_t CompilerTime();
// Creates the folder and its parents; false on failure.
bool MakeFolders(const std::string& path);

}  // namespace pdc
