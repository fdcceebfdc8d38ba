#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pd {

// The widest and highest picture the game reads: larger ones are more than it can draw, and
// their pixels alone would take hundreds of megabytes.
inline constexpr int MaxPngSide = 8192;

// PNG files of straight ARGB pixels (rows top to bottom). Both return false on any failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
// A picture wider or higher than MaxPngSide is refused before any pixel memory is taken. On
// failure `error`, when given, says why (the file's own size for a picture too large).
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb,
             std::string* error = nullptr);
// The same from bytes in memory.
bool DecodePng(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint32_t>& argb,
               std::string* error = nullptr);

}  // namespace pd
