// The image payload decoder on arbitrary bytes; whatever it accepts must encode back, and the
// picture the game makes of it must cut its parts into pieces inside the pattern.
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
  pd::TImage described;
  pd::DescribeImage(image, described);
  const size_t max = pd::MaxImageParts;
  if (described.SolidParts.size() > max || described.SeeThroughParts.size() > max) std::abort();
  for (const auto* pieces : {&described.SolidParts, &described.SeeThroughParts})
    for (const pd::TRect& r : *pieces)
      if (r.Left < 0 || r.Top < 0 || r.Left >= r.Right || r.Top >= r.Bottom || r.Right > image.PatternWidth ||
          r.Bottom > image.PatternHeight)
        std::abort();
  return 0;
}
