#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace pd {

// The payload of an image record (kind 1): a sheet of equally sized patterns, laid out row by
// row, as straight (not premultiplied) ARGB pixels. Byte layout in docs/formats.md.
struct TImagePixels {
  int PatternWidth = 0;
  int PatternHeight = 0;
  int PatternCount = 0;
  int Columns = 0;
  int Width = 0;   // Columns * PatternWidth
  int Height = 0;  // rows of patterns * PatternHeight
  std::vector<uint32_t> Argb;  // Width * Height, rows top to bottom
  // What of a pattern is ever visible, in pattern coordinates (the same for every pattern);
  // empty: the whole pattern. Opaque: every pixel of every pattern is fully opaque.
  std::vector<TRect> Parts;
  bool Opaque = false;
  // Where every pattern is fully opaque (pattern coordinates): what this picture hides of
  // what was drawn before it.
  std::vector<TRect> Covers;
};

constexpr size_t ImagePayloadHeaderSize = 12;
constexpr int MaxPatternSide = 4096;
constexpr int MaxPatternCount = 4096;
constexpr int MaxSheetSide = 8192;  // what every GPU the game targets takes as one texture

// A picture's description for the stores (name, texture and pixels apart): pattern geometry,
// sheet size, visible parts, opaque flag and covers.
void DescribeImage(const TImagePixels& pixels, TImage& image);

// Fills Width and Height from the pattern geometry; false when the geometry is out of range.
bool ImageSheetSize(TImagePixels& image);

// False for anything that is not exactly a well-formed payload.
bool DecodeImagePayload(const uint8_t* data, size_t size, TImagePixels& out);
// The content compiler's side. Each row gets the filter that packs best; the choice is
// deterministic. False when the geometry is out of range, the pixel count is wrong or a
// part lies outside the pattern.
bool EncodeImagePayload(const TImagePixels& image, std::vector<uint8_t>& out);

}  // namespace pd
