/*
 * Renders one archive record to a PNG for inspection. PreviewRecord opens the archive read-only,
 * reads the record back and picks a renderer by its kind. Image payloads are laid out as a grid of
 * their patterns over a checkerboard. Font payloads draw sample lines, plus any text from the
 * options, once on a dark band and again on a vertical gradient band. Each renderer decodes the
 * payload, draws on a TCpuCanvas, writes the PNG and prints a one-line summary.
 */
#include "pdc/preview/preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/asdb.h"
#include "data/font_payload.h"
#include "data/image_payload.h"
#include "platform/cpu_canvas.h"
#include "platform/png_io.h"
#include "platform/text_util.h"

namespace pdc {
namespace {

constexpr int Gap = 8;
constexpr int MaxRowWidth = 1600;
constexpr pd::TColor Backdrop = 0xFF30343Cu, CheckA = 0xFF9A9A9Au, CheckB = 0xFF6E6E6Eu;
constexpr pd::TColor DarkBand = 0xFF1E2A3Au, SkyTop = 0xFF8FD3FFu, SkyBottom = 0xFFE6F7FFu;

// Latin and Cyrillic alphabets, digits, a sample sentence and punctuation.
const char* const SampleLines[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz 0123456789",
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    "Грядочный Переполох! Пауза. Уровень 12",
    "!?.,:;'\"()[]{}<>«»—–-+=*/\\%&@#№€$ ©",
};

// The transparent parts of a pattern show as grey squares.
void Checkerboard(pd::TCanvas& canvas, const pd::TRect& r, int cell) {
  // Squares alternate by the parity of their column plus row counted from r's corner. The last row
  // and column are clipped to r.
  for (int y = r.Top; y < r.Bottom; y += cell)
    for (int x = r.Left; x < r.Right; x += cell) {
      const pd::TColor c = ((x - r.Left) / cell + (y - r.Top) / cell) % 2 ? CheckB : CheckA;
      canvas.FillRect({x, y, std::min(x + cell, r.Right), std::min(y + cell, r.Bottom)}, pd::TColor4::Solid(c), pd::fxNone);
    }
}

bool PreviewImage(const std::vector<uint8_t>& bytes, const std::string& name, const std::string& pngPath,
                  const TPreviewOptions& options, std::string& error) {
  pd::TImagePixels pixels;
  if (!pd::DecodeImagePayload(bytes.data(), bytes.size(), pixels)) {
    error = name + ": not an image payload";
    return false;
  }
  const int side = std::max(pixels.PatternWidth, pixels.PatternHeight);
  // Without a set zoom, patterns are enlarged toward 128 pixels, from 1x to 4x: a 32-pixel side
  // gives 4x, and a 200-pixel side gives 1x.
  const int zoom = options.Zoom > 0 ? options.Zoom : std::clamp(128 / side, 1, 4);
  const int cw = pixels.PatternWidth * zoom, ch = pixels.PatternHeight * zoom;
  // As many cells as fit in MaxRowWidth, but at least one and no more than there are patterns.
  // Cells 128 pixels wide give (1600-8)/136 = 11 columns, so 8 patterns fill a single row.
  const int columns = std::clamp((MaxRowWidth - Gap) / (cw + Gap), 1, pixels.PatternCount);
  const int rows = (pixels.PatternCount + columns - 1) / columns;
  pd::TCpuCanvas canvas(Gap + columns * (cw + Gap), Gap + rows * (ch + Gap));
  canvas.Clear(Backdrop);
  pd::TImage image;
  image.Name = name;
  pd::DescribeImage(pixels, image);
  // The whole sheet becomes one texture; DrawStretch then takes pattern p from it by the layout
  // that DescribeImage set.
  image.Texture = canvas.AddTexture(pixels.Width, pixels.Height, pixels.Argb.data());
  for (int p = 0; p < pixels.PatternCount; ++p) {
    const int x = Gap + (p % columns) * (cw + Gap), y = Gap + (p / columns) * (ch + Gap);
    // Checker squares grow with zoom but are never smaller than 4 pixels.
    Checkerboard(canvas, {x, y, x + cw, y + ch}, std::max(4, zoom * 4));
    canvas.DrawStretch(image, p, {float(x), float(y), float(x + cw), float(y + ch)}, pd::TColor4{}, pd::fxBlend);
  }
  if (!pd::WritePng(pngPath, canvas.Width(), canvas.Height(), canvas.Pixels())) {
    error = pngPath + ": cannot write";
    return false;
  }
  std::printf("%s: %d patterns of %dx%d (sheet %dx%d, %d columns), shown at %dx\n", name.c_str(),
              pixels.PatternCount, pixels.PatternWidth, pixels.PatternHeight, pixels.Width, pixels.Height,
              pixels.Columns, zoom);
  return true;
}

bool PreviewFont(const std::vector<uint8_t>& bytes, const std::string& name, const std::string& pngPath,
                 const TPreviewOptions& options, std::string& error) {
  pd::TFontPixels pixels;
  if (!pd::DecodeFontPayload(bytes.data(), bytes.size(), pixels)) {
    error = name + ": not a font payload";
    return false;
  }
  pd::TFont& font = pixels.Font;
  font.Name = name;
  std::vector<std::string> lines;
  // Each line is converted by pd::L1251 before it is measured or drawn.
  for (const char* line : SampleLines) lines.push_back(pd::L1251(line));
  if (!options.TextUtf8.empty()) lines.push_back(pd::L1251(options.TextUtf8));
  float widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, font.TextWidth(line));
  const int lineStep = font.CellHeight + 4;
  // Each band holds all lines plus a Gap above and below. Six lines of a 16-pixel font give
  // lineStep 20 and a band of 8 + 120 + 8 = 136, so the canvas is 272 high.
  const int band = Gap + int(lines.size()) * lineStep + Gap;
  // Text starts at x = 2 * Gap, so the extra 4 * Gap leaves 16 pixels on each side of the widest
  // line.
  const int width = int(std::ceil(widest)) + 2 * Gap * 2;
  pd::TCpuCanvas canvas(width, 2 * band);
  canvas.Clear(DarkBand);
  canvas.SetAntialias(true);  // as the game draws with its default settings
  font.Atlas.Texture = canvas.AddTexture(font.Atlas.TextureWidth, font.Atlas.TextureHeight, pixels.Argb.data());
  canvas.FillRect({0, band, width, 2 * band}, pd::TColor4::Vertical(SkyTop, SkyBottom), pd::fxNone);
  for (int b = 0; b < 2; ++b)
    for (size_t i = 0; i < lines.size(); ++i) {
      const float y = float(b * band + Gap) + float(i) * float(lineStep);
      // The punctuation line is drawn white only when no custom text was given; otherwise every
      // line uses options.Top and options.Bottom.
      const bool white = i + 1 == std::size(SampleLines) && options.TextUtf8.empty();
      canvas.DrawText(font, lines[i], float(2 * Gap), y, white ? pd::ColorWhite : options.Top,
                      white ? pd::ColorWhite : options.Bottom, pd::fxBlend);
    }
  if (!pd::WritePng(pngPath, canvas.Width(), canvas.Height(), canvas.Pixels())) {
    error = pngPath + ": cannot write";
    return false;
  }
  std::printf("%s: cell height %d, atlas %dx%d, width of \"X\" %.0f\n", name.c_str(), font.CellHeight,
              font.Atlas.TextureWidth, font.Atlas.TextureHeight, font.TextWidth("X"));
  return true;
}

}  // namespace

bool PreviewRecord(const std::string& archivePath, const std::string& name, const std::string& pngPath,
                   const TPreviewOptions& options, std::string& error) {
  pd::TASDb archive(archivePath, pd::opReadOnly);
  if (!archive.Open()) {
    error = archivePath + ": not a readable archive";
    return false;
  }
  const int index = archive.FindRecord(name);
  if (index < 0) {
    error = archivePath + ": no record \"" + name + "\"";
    return false;
  }
  // From here on the name as the archive stores it is used, not the one requested.
  const std::string stored = archive.RecordName(index);
  const int kind = archive.RecordKind(index);
  std::vector<uint8_t> bytes;
  if (!archive.ReadRecord(stored, bytes)) {
    error = archivePath + ": record \"" + stored + "\" does not read back (inflate or checksum)";
    return false;
  }
  // Kinds other than image and font have no renderer and fail, pointing to extract.
  if (kind == pd::RecordKindImage) return PreviewImage(bytes, stored, pngPath, options, error);
  if (kind == pd::RecordKindFont) return PreviewFont(bytes, stored, pngPath, options, error);
  error = stored + ": kind " + std::to_string(kind) + " has no picture; use extract";
  return false;
}

}  // namespace pdc
