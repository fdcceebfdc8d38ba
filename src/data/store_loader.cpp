#include "data/store_loader.h"

#include "data/font_payload.h"
#include "data/image_payload.h"

namespace pd {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool Start(TASDb& archive, TRenderDevice* device, std::string* error) {
  if (!device) return Fail(error, "no render device");
  if (!archive.EnsureOpen()) return Fail(error, "cannot be opened or is not a record archive");
  return true;
}

}  // namespace

bool LoadImages(TASDb& archive, TImageStore& images, std::string* error) {
  TRenderDevice* device = images.RenderDevice();
  if (!Start(archive, device, error)) return false;
  std::vector<uint8_t> bytes;
  // Each read refreshes the table, so the count is asked again every time round.
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != RecordKindImage) continue;
    const std::string name = archive.RecordName(i);
    TImagePixels pixels;
    if (!archive.ReadRecord(name, bytes)) return Fail(error, "record \"" + name + "\" is damaged");
    if (!DecodeImagePayload(bytes.data(), bytes.size(), pixels))
      return Fail(error, "record \"" + name + "\" is not a valid picture");
    TImage image;
    image.Name = name;
    image.PatternWidth = pixels.PatternWidth;
    image.PatternHeight = pixels.PatternHeight;
    image.PatternCount = pixels.PatternCount;
    image.Columns = pixels.Columns;
    image.TextureWidth = pixels.Width;
    image.TextureHeight = pixels.Height;
    image.Parts = std::move(pixels.Parts);
    image.Opaque = pixels.Opaque;
    image.Covers = std::move(pixels.Covers);
    image.Texture = device->CreateTexture(pixels.Width, pixels.Height, pixels.Argb.data());
    if (image.Texture == 0) return Fail(error, "no texture for picture \"" + name + "\"");
    images.Add(std::move(image));
  }
  return true;
}

bool LoadFonts(TASDb& archive, TFontStore& fonts, std::string* error) {
  TRenderDevice* device = fonts.RenderDevice();
  if (!Start(archive, device, error)) return false;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != RecordKindFont) continue;
    const std::string name = archive.RecordName(i);
    TFontPixels pixels;
    if (!archive.ReadRecord(name, bytes)) return Fail(error, "record \"" + name + "\" is damaged");
    if (!DecodeFontPayload(bytes.data(), bytes.size(), pixels))
      return Fail(error, "record \"" + name + "\" is not a valid font");
    TFont& font = pixels.Font;
    font.Name = name;
    font.Atlas.Name = name;
    font.Atlas.Texture = device->CreateTexture(font.Atlas.TextureWidth, font.Atlas.TextureHeight, pixels.Argb.data());
    if (font.Atlas.Texture == 0) return Fail(error, "no texture for font \"" + name + "\"");
    fonts.Add(std::move(font));
  }
  return true;
}

}  // namespace pd
