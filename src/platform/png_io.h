#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pd {

// PNG files of straight ARGB pixels (rows top to bottom). Both return false on any failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb);

}  // namespace pd
