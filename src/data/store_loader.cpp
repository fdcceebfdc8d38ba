#include "data/store_loader.h"

#include "data/font_payload.h"
#include "data/image_payload.h"

namespace pd {

bool LoadImages(TASDb& archive, TImageStore& images) {
  TRenderDevice* device = images.RenderDevice();
  if (!device || !archive.EnsureOpen()) return false;
  std::vector<uint8_t> bytes;
  // Each read refreshes the table, so the count is asked again every time round.
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != RecordKindImage) continue;
    const std::string name = archive.RecordName(i);
    TImagePixels pixels;
    if (!archive.ReadRecord(name, bytes) || !DecodeImagePayload(bytes.data(), bytes.size(), pixels)) return false;
    TImage image;
    image.Name = name;
    image.PatternWidth = pixels.PatternWidth;
    image.PatternHeight = pixels.PatternHeight;
    image.PatternCount = pixels.PatternCount;
    image.Columns = pixels.Columns;
    image.TextureWidth = pixels.Width;
    image.TextureHeight = pixels.Height;
    image.Texture = device->CreateTexture(pixels.Width, pixels.Height, pixels.Argb.data());
    if (image.Texture == 0) return false;
    images.Add(std::move(image));
  }
  return true;
}

bool LoadFonts(TASDb& archive, TFontStore& fonts) {
  TRenderDevice* device = fonts.RenderDevice();
  if (!device || !archive.EnsureOpen()) return false;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != RecordKindFont) continue;
    const std::string name = archive.RecordName(i);
    TFontPixels pixels;
    if (!archive.ReadRecord(name, bytes) || !DecodeFontPayload(bytes.data(), bytes.size(), pixels)) return false;
    TFont& font = pixels.Font;
    font.Name = name;
    font.Atlas.Name = name;
    font.Atlas.Texture = device->CreateTexture(font.Atlas.TextureWidth, font.Atlas.TextureHeight, pixels.Argb.data());
    if (font.Atlas.Texture == 0) return false;
    fonts.Add(std::move(font));
  }
  return true;
}

}  // namespace pd
