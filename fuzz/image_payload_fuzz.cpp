// The image payload decoder on arbitrary bytes; whatever it accepts must encode back.
#include <cstdlib>
#include <vector>

#include "data/image_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pd::TImagePixels image;
  if (!pd::DecodeImagePayload(data, size, image)) return 0;
  if (image.Argb.size() != size_t(image.Width) * size_t(image.Height)) std::abort();
  std::vector<uint8_t> again;
  pd::TImagePixels back;
  if (!pd::EncodeImagePayload(image, again) || !pd::DecodeImagePayload(again.data(), again.size(), back) ||
      back.Argb != image.Argb || back.Parts != image.Parts || back.Covers != image.Covers ||
      back.Opaque != image.Opaque)
    std::abort();
  return 0;
}
