#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace pd {

// Replaces the file's contents whole or not at all: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and the temporary file is renamed over the old one.
// On failure the old file is untouched, the temporary file is gone, and `error` says why.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& error);

// The whole file; false when it cannot be opened or read (also when it does not fit in memory).
bool ReadFileContents(const std::string& path, std::string& bytes);

// The file when it holds at most `maxBytes` bytes; false when it cannot be opened or read, or
// is longer (no more than maxBytes + 1 bytes are ever read, and no exception leaves).
bool ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& bytes);

}  // namespace pd
