#include "platform/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <exception>

namespace pd {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() < size_t(width) * size_t(height)) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_BGRA;  // ARGB words in little-endian memory are B, G, R, A bytes
  std::string tmp = path + ".tmp";
  if (!png_image_write_to_file(&image, tmp.c_str(), 0, argb.data(), width * 4, nullptr)) return false;
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The rest of a read whose header `begin` has already taken: the size is checked before the
// pixels get their memory, and no exception leaves (a failed allocation is a failed read).
bool FinishRead(png_image& image, bool begun, int& width, int& height, std::vector<uint32_t>& argb,
                std::string* error) {
  if (!begun) return Fail(error, image.message[0] ? image.message : "not a PNG file");
  struct TFree {
    png_image& Image;
    ~TFree() { png_image_free(&Image); }
  } freeAtEnd{image};
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(MaxPngSide) ||
      image.height > png_uint_32(MaxPngSide))
    return Fail(error, "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                           " pixels, more than " + std::to_string(MaxPngSide) + " a side");
  image.format = PNG_FORMAT_BGRA;  // ARGB words in little-endian memory are B, G, R, A bytes
  std::vector<uint32_t> pixels;
  try {
    pixels.resize(size_t(image.width) * image.height);
  } catch (const std::exception&) {
    return Fail(error, "not enough memory for " + std::to_string(image.width) + " x " +
                           std::to_string(image.height) + " pixels");
  }
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    return Fail(error, image.message[0] ? image.message : "damaged PNG data");
  width = int(image.width);
  height = int(image.height);
  argb = std::move(pixels);
  return true;
}

png_image EmptyImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb, std::string* error) {
  png_image image = EmptyImage();
  const bool begun = png_image_begin_read_from_file(&image, path.c_str()) != 0;
  return FinishRead(image, begun, width, height, argb, error);
}

bool DecodePng(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint32_t>& argb,
               std::string* error) {
  if (!data || size == 0) return Fail(error, "not a PNG file");
  png_image image = EmptyImage();
  const bool begun = png_image_begin_read_from_memory(&image, data, size) != 0;
  return FinishRead(image, begun, width, height, argb, error);
}

}  // namespace pd
