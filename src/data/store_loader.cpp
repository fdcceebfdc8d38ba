#include "data/store_loader.h"

#include <exception>

#include "data/font_payload.h"
#include "data/image_payload.h"
#include "data/parallel_for.h"

namespace pd {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// The records of one kind, read and decoded on all cores; then, in table order and on this
// thread (the render device's), each becomes a texture. The first record that fails ends the
// load there, as a record-by-record load would: the ones before it are in the store.
template <class TPixels, class FDecode, class FAdd>
bool LoadKind(TASDb& archive, TRenderDevice* device, int kind, const char* what, std::string* error,
              FDecode decode, FAdd add) try {
  if (!device) return Fail(error, "no render device");
  if (!archive.EnsureOpen()) return Fail(error, "cannot be opened or is not a record archive");
  std::vector<std::string> names;
  std::vector<std::vector<uint8_t>> bytes;
  if (!archive.ReadRecordsOfKind(kind, names, bytes)) return Fail(error, "cannot be read");
  enum : uint8_t { Damaged, Invalid, Decoded };
  std::vector<TPixels> pixels(names.size());
  std::vector<uint8_t> state(names.size(), Damaged);
  ParallelFor(names.size(), [&](size_t i) {
    if (!bytes[i].empty()) state[i] = decode(bytes[i], pixels[i]) ? Decoded : Invalid;
    std::vector<uint8_t>().swap(bytes[i]);  // the unpacked record is not needed past decoding
  });
  for (size_t i = 0; i < names.size(); ++i) {
    if (state[i] == Damaged) return Fail(error, "record \"" + names[i] + "\" is damaged");
    if (state[i] == Invalid) return Fail(error, "record \"" + names[i] + "\" is not a valid " + std::string(what));
    if (!add(names[i], pixels[i])) return Fail(error, "no texture for " + std::string(what) + " \"" + names[i] + "\"");
  }
  return true;
} catch (const std::exception& e) {
  return Fail(error, std::string(what) + "s cannot be loaded: " + e.what());
}

}  // namespace

namespace {
// A decoded picture becomes the store's image with its texture; its pixels are let go.
bool MakeImage(TRenderDevice& device, TImagePixels& pixels, TImage& image) {
  DescribeImage(pixels, image);
  image.Texture = device.CreateTexture(pixels.Width, pixels.Height, pixels.Argb.data());
  std::vector<uint32_t>().swap(pixels.Argb);
  return image.Texture != 0;
}
}  // namespace

bool LoadImages(TASDb& archive, TImageStore& images, std::string* error) {
  TRenderDevice* device = images.RenderDevice();
  return LoadKind<TImagePixels>(
      archive, device, RecordKindImage, "picture", error,
      [](const std::vector<uint8_t>& b, TImagePixels& p) { return DecodeImagePayload(b.data(), b.size(), p); },
      [&](const std::string& name, TImagePixels& pixels) {
        TImage image;
        image.Name = name;
        if (!MakeImage(*device, pixels, image)) return false;
        images.Add(std::move(image));
        return true;
      });
}

bool DeferImages(TASDb& archive, TImageStore& images, std::string* error) {
  TRenderDevice* device = images.RenderDevice();
  if (!device) return Fail(error, "no render device");
  if (!archive.EnsureOpen()) return Fail(error, "cannot be opened or is not a record archive");
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != RecordKindImage) continue;
    images.AddDeferred(archive.RecordName(i), [&archive, device](TImage& image, bool keep, std::string& why) {
      try {
        std::vector<uint8_t> bytes;
        TImagePixels pixels;
        const std::string record = "record \"" + image.Name + "\"";
        if (!archive.ReadRecord(image.Name, bytes)) why = record + " is damaged";
        else if (!DecodeImagePayload(bytes.data(), bytes.size(), pixels)) why = record + " is not a valid picture";
        else if (!keep) return true;  // only checked: nothing of it is kept
        else {
          std::vector<uint8_t>().swap(bytes);  // not needed once decoded
          if (!MakeImage(*device, pixels, image)) why = "no texture for picture \"" + image.Name + "\"";
        }
      } catch (const std::exception& e) {
        why = "picture \"" + image.Name + "\" cannot be loaded: " + e.what();
      }
      if (why.empty()) return true;
      why = archive.FileName() + ": " + why;
      return false;
    });
  }
  return true;
}

bool LoadFonts(TASDb& archive, TFontStore& fonts, std::string* error) {
  TRenderDevice* device = fonts.RenderDevice();
  return LoadKind<TFontPixels>(
      archive, device, RecordKindFont, "font", error,
      [](const std::vector<uint8_t>& b, TFontPixels& p) { return DecodeFontPayload(b.data(), b.size(), p); },
      [&](const std::string& name, TFontPixels& pixels) {
        TFont& font = pixels.Font;
        font.Name = name;
        font.Atlas.Name = name;
        font.Atlas.Texture =
            device->CreateTexture(font.Atlas.TextureWidth, font.Atlas.TextureHeight, pixels.Argb.data());
        std::vector<uint32_t>().swap(pixels.Argb);  // the texture has its own copy
        if (font.Atlas.Texture == 0) return false;
        fonts.Add(std::move(font));
        return true;
      });
}

}  // namespace pd
