#pragma once
#include <string>
#include <string_view>

namespace pd {

// Replaces the file's contents whole or not at all: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and the temporary file is renamed over the old one.
// On failure the old file is untouched, the temporary file is gone, and `error` says why.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& error);

// The whole file; false when it cannot be opened or read.
bool ReadFileContents(const std::string& path, std::string& bytes);

}  // namespace pd
