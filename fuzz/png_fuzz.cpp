// The PNG reader (the promotion page's pictures) on arbitrary bytes: it reads a picture within
// the largest side the game takes, or refuses. Pictures the reader would take but that only
// cost time to fill (more than 4 M pixels claimed, a side within the limit) are skipped here
// so that the fuzzer keeps its pace; the size check itself comes before any of that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/png_io.h"

namespace {

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 24) {  // the header's width and height follow the signature and the chunk's length and type
    const uint64_t w = Be32(data + 16), h = Be32(data + 20);
    if (w <= uint64_t(pd::MaxPngSide) && h <= uint64_t(pd::MaxPngSide) && w * h > (uint64_t(1) << 22)) return 0;
  }
  int width = -1, height = -1;
  std::vector<uint32_t> argb;
  if (!pd::DecodePng(data, size, width, height, argb)) {
    if (width != -1 || height != -1 || !argb.empty()) std::abort();
    return 0;
  }
  if (width < 1 || height < 1 || width > pd::MaxPngSide || height > pd::MaxPngSide ||
      argb.size() != size_t(width) * size_t(height))
    std::abort();
  return 0;
}
