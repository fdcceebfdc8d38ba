#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pdc {

// A RIFF WAVE file of 16-bit mono samples at the synthesiser's rate.
std::string WavBytes(const std::vector<int16_t>& samples);

}  // namespace pdc
