// pdc: the content compiler and inspector.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/asdb.h"
#include "data/font_payload.h"
#include "pdc/archive/archive_writer.h"
#include "pdc/art/svg_render.h"
#include "pdc/build.h"
#include "pdc/file_util.h"
#include "pdc/gui/screen_source.h"
#include "pdc/gui/screen_step.h"
#include "pdc/levels/level_step.h"
#include "pdc/manifest.h"
#include "pdc/preview/preview.h"
#include "platform/png_io.h"

namespace {

// Prints every command form to stderr and returns exit code 2, which main also returns for an
// unknown command or a wrong argument count.
int Usage() {
  std::fprintf(stderr,
               "usage: pdc build CONTENT_DIR GAME_DIR\n"
               "       pdc list ARCHIVE\n"
               "       pdc extract ARCHIVE NAME [OUT_FILE]\n"
               "       pdc pick ARCHIVE OUT.vda NAME...   a new archive of the named records\n"
               "       pdc screens CONTENT_DIR OUT_DIR    each screen of the sources as a screen file of its own\n"
               "       pdc font-subset ARCHIVE NAME LETTERS OUT   the font's payload with only these letters\n"
               "       pdc preview ARCHIVE NAME OUT.png [--zoom N] [--text UTF8] [--top AARRGGBB] [--bottom AARRGGBB]\n"
               "       pdc map FILE        check a level map and describe it\n"
               "       pdc icon SVG SIZE OUT.png   the picture as a square PNG of SIZE pixels (desktop icons)\n");
  return 2;
}

// Any kind other than image or font prints as raw.
const char* KindName(int kind) {
  switch (kind) {
    case pd::RecordKindImage: return "image";
    case pd::RecordKindFont: return "font";
    default: return "raw";
  }
}

// Lists every record with its sizes and whether its data reads; returns 1 when any record fails to
// read, 0 otherwise.
int List(const std::string& path) {
  pd::TASDb archive(path, pd::opReadOnly);
  if (!archive.Open()) {
    std::fprintf(stderr, "pdc: %s: not a readable archive\n", path.c_str());
    return 1;
  }
  const int count = archive.RecordCount();
  std::printf("%s: %d records, %lld bytes\n", path.c_str(), count, static_cast<long long>(archive.FileSize()));
  std::printf("%4s  %-24s %-10s %10s %10s  %s\n", "#", "name", "kind", "size", "packed", "checksum");
  int bad = 0;
  std::vector<uint8_t> data;
  for (int i = 0; i < count; ++i) {
    // Reading re-reads the table; copy the entry first.
    const pd::TRecordInfo info = *archive.Record(i);
    // Each record is read in full, so the ok/BAD column shows whether ReadRecord succeeded on its
    // data.
    const bool ok = archive.ReadRecord(info.Name, data);
    bad += ok ? 0 : 1;
    const std::string kind = std::to_string(info.RecordKind) + " " + KindName(info.RecordKind);
    std::printf("%4d  %-24s %-10s %10u %10u  %s\n", i, info.Name.c_str(), kind.c_str(), info.OrigSize,
                info.PackedSize, ok ? "ok" : "BAD");
  }
  return bad ? 1 : 0;
}

// `out` is taken by value so that an empty one can be replaced with the record's name as the
// archive stores it.
int Extract(const std::string& path, const std::string& name, std::string out) {
  pd::TASDb archive(path, pd::opReadOnly);
  if (!archive.Open() || archive.FindRecord(name) < 0) {
    std::fprintf(stderr, "pdc: %s: no record \"%s\"\n", path.c_str(), name.c_str());
    return 1;
  }
  if (out.empty()) out = archive.RecordName(archive.FindRecord(name));
  std::ofstream file(out, std::ios::binary);
  // Fails when the output file cannot be opened or the copy from the archive fails.
  if (!file || !archive.ReadToStream(name, file)) {
    std::fprintf(stderr, "pdc: %s: cannot extract \"%s\" to %s\n", path.c_str(), name.c_str(), out.c_str());
    return 1;
  }
  return 0;
}

// A small archive of chosen records, each as the source archive holds it (fuzzing seeds, tests).
int Pick(const std::string& path, const std::string& out, const std::vector<std::string>& names) {
  pd::TASDb archive(path, pd::opReadOnly);
  if (!archive.Open()) {
    std::fprintf(stderr, "pdc: %s: not a readable archive\n", path.c_str());
    return 1;
  }
  pdc::TArchiveWriter writer;
  std::string error;
  // Names are handled in order, and the first one that is missing or unreadable ends the command
  // before anything is written.
  for (const std::string& name : names) {
    const int index = archive.FindRecord(name);
    std::vector<uint8_t> data;
    pdc::TPackedRecord record;
    if (index < 0 || !archive.ReadRecord(name, data)) {
      std::fprintf(stderr, "pdc: %s: no readable record \"%s\"\n", path.c_str(), name.c_str());
      return 1;
    }
    // Each record is packed again under its stored name and kind.
    if (!pdc::PackRecord(archive.RecordName(index), archive.RecordKind(index), data, record, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    writer.Add(std::move(record));
  }
  // The archive is written only after every name has been added; with no names it holds no
  // records.
  if (!writer.Write(out, error)) {
    std::fprintf(stderr, "pdc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Every screen (root control) of content/gui/ as a screen file of its own, OUT_DIR/screen-NN:
// small screen files in the game's format (fuzzing seeds).
int SplitScreens(const std::string& contentDir, const std::string& outDir) {
  pdc::TManifest manifest;
  std::string error;
  if (!pdc::LoadManifest(contentDir, manifest, error)) {
    std::fprintf(stderr, "pdc: %s\n", error.c_str());
    return 1;
  }
  // ParseScreenSource receives the indices derived from the manifest.
  const pdc::TStoreIndices indices = pdc::StoreIndices(manifest);
  std::vector<std::filesystem::path> sources;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(contentDir) / "gui", ec))
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  // Sorted so the screen numbering is the same on every run.
  std::sort(sources.begin(), sources.end());
  std::vector<pd::TScreenRecord> roots;
  // Root controls from all files collect in one list in file order, so the numbering runs across
  // files.
  for (const auto& source : sources) {
    std::string text;
    if (!pdc::ReadFileText(source.string(), text) ||
        !pdc::ParseScreenSource(text, source.string(), indices, roots, error)) {
      // When a failure left no message, the file is reported as unreadable.
      std::fprintf(stderr, "pdc: %s\n", error.empty() ? (source.string() + ": cannot be read").c_str() : error.c_str());
      return 1;
    }
  }
  // A failure here is not checked separately; a missing directory shows up as a write failure
  // below.
  std::filesystem::create_directories(outDir, ec);
  for (size_t i = 0; i < roots.size(); ++i) {
    char name[32];
    // At least two digits: screen-00 through screen-99, then screen-100.
    std::snprintf(name, sizeof name, "screen-%02zu", i);
    // Each file holds exactly one root screen record.
    const std::vector<uint8_t> bytes = pd::WriteScreenFile({roots[i]});
    std::ofstream out(std::filesystem::path(outDir) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "pdc: %s/%s: cannot be written\n", outDir.c_str(), name);
      return 1;
    }
  }
  return 0;
}

// A font record's payload cut down to a few letters: their cells side by side in a new atlas,
// every other code keeping its advance with nothing to draw (small fonts for fuzzing seeds).
int FontSubset(const std::string& path, const std::string& name, const std::string& letters, const std::string& out) {
  pd::TASDb archive(path, pd::opReadOnly);
  std::vector<uint8_t> payload;
  pd::TFontPixels font;
  if (!archive.Open() || !archive.ReadRecord(name, payload) ||
      !pd::DecodeFontPayload(payload.data(), payload.size(), font)) {
    std::fprintf(stderr, "pdc: %s: no readable font \"%s\"\n", path.c_str(), name.c_str());
    return 1;
  }
  const pd::TImage& atlas = font.Font.Atlas;
  pd::TFontBake bake;
  // The new atlas is a single row of cells, one cell high.
  bake.CellHeight = font.Font.CellHeight;
  bake.Style = font.Font.Style;
  bake.AtlasHeight = font.Font.CellHeight;
  // Every code keeps its glyph data but loses its atlas position and width, so it keeps its
  // advance and draws nothing.
  for (size_t code = 0; code < 256; ++code) {
    bake.Glyphs[code] = font.Font.Glyphs[code];
    bake.Glyphs[code].X = bake.Glyphs[code].Y = bake.Glyphs[code].Width = 0;
  }
  // The atlas is as wide as the chosen letters' cells together, and a letter given twice gets two
  // cells. The minimum of 1 px keeps the pixel buffers from being empty.
  for (unsigned char c : letters) bake.AtlasWidth += font.Font.Glyphs[c].Width;
  bake.AtlasWidth = std::max(bake.AtlasWidth, 1);
  // Alpha starts fully transparent and grey starts at 255.
  bake.Alpha.assign(size_t(bake.AtlasWidth) * size_t(bake.AtlasHeight), 0);
  bake.Grey.assign(bake.Alpha.size(), 255);
  int x = 0;
  // Letters are taken byte by byte, so each byte of a multi-byte UTF-8 letter counts as a code of
  // its own.
  for (unsigned char c : letters) {
    const pd::TGlyph& from = font.Font.Glyphs[c];
    for (int dy = 0; dy < bake.CellHeight; ++dy)
      for (int dx = 0; dx < from.Width; ++dx) {
        // The top byte of each source texel becomes alpha and the next byte becomes grey.
        const uint32_t texel = font.Argb[size_t(from.Y + dy) * size_t(atlas.TextureWidth) + size_t(from.X + dx)];
        const size_t to = size_t(dy) * size_t(bake.AtlasWidth) + size_t(x + dx);
        bake.Alpha[to] = uint8_t(texel >> 24);
        bake.Grey[to] = uint8_t(texel >> 16);
        // Grey data is kept only if some copied texel has a grey below 255; otherwise it is
        // dropped after the loop.
        bake.HasGrey = bake.HasGrey || bake.Grey[to] != 255;
      }
    // The letter's glyph is restored in full and pointed at its new cell. Example: letters "AB"
    // with widths 10 and 12 give a 22 px atlas, with A at x 0 and B at x 10.
    bake.Glyphs[c] = from;
    bake.Glyphs[c].X = int16_t(x);
    bake.Glyphs[c].Y = 0;
    x += from.Width;
  }
  if (!bake.HasGrey) bake.Grey.clear();
  std::vector<uint8_t> bytes;
  std::ofstream file(out, std::ios::binary);
  if (!pd::EncodeFontPayload(bake, bytes) ||
      !file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
    std::fprintf(stderr, "pdc: %s: cannot be written\n", out.c_str());
    return 1;
  }
  return 0;
}

// Accepts a hexadecimal value only when the text is non-empty, is consumed to its end and fits in
// 32 bits.
bool ParseColor(const char* text, pd::TColor& color) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text, &end, 16);
  if (!*text || *end || v > 0xFFFFFFFFul) return false;
  color = pd::TColor(v);
  return true;
}

int Preview(int argc, char** argv) {
  pdc::TPreviewOptions options;
  // Options start after ARCHIVE NAME OUT.png and come in flag-value pairs; a flag with no value is
  // a usage error.
  for (int i = 5; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[i + 1];
    // --zoom takes whatever atoi reads, which is 0 for text that is not a number.
    if (flag == "--zoom") options.Zoom = std::atoi(value);
    else if (flag == "--text") options.TextUtf8 = value;
    else if (flag == "--top" && ParseColor(value, options.Top)) continue;
    else if (flag == "--bottom" && ParseColor(value, options.Bottom)) continue;
    else return Usage();
  }
  std::string error;
  // argv[2], argv[3] and argv[4] are the archive, the record name and the output PNG.
  if (!pdc::PreviewRecord(argv[2], argv[3], argv[4], options, error)) {
    std::fprintf(stderr, "pdc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// The desktop's icons are the same SVG at each size the icon theme asks for.
int Icon(const std::string& svg, const std::string& sizeText, const std::string& out) {
  char* end = nullptr;
  // Decimal only; empty text, trailing characters or a side outside 1 to 4096 print the usage.
  const long side = std::strtol(sizeText.c_str(), &end, 10);
  if (sizeText.empty() || *end || side < 1 || side > 4096) return Usage();
  std::vector<uint32_t> argb;
  std::string error;
  if (!pdc::RenderSvgSquare(svg, int(side), argb, error)) {
    std::fprintf(stderr, "pdc: %s\n", error.c_str());
    return 1;
  }
  if (!pd::WritePng(out, int(side), int(side), argb)) {
    std::fprintf(stderr, "pdc: %s: cannot be written\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Each command is matched together with its exact argument count; any other combination prints
  // the usage and exits with 2.
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "build" && argc == 4) {
    std::string error;
    // The build context gets the content and game directories; its third member is
    // value-initialised.
    if (!pdc::BuildAll({argv[2], argv[3], {}}, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (command == "list" && argc == 3) return List(argv[2]);
  // An omitted output file is passed as empty, and Extract replaces it with the record's name.
  if (command == "extract" && (argc == 4 || argc == 5)) return Extract(argv[2], argv[3], argc == 5 ? argv[4] : "");
  if (command == "preview" && argc >= 5) return Preview(argc, argv);
  if (command == "font-subset" && argc == 6) return FontSubset(argv[2], argv[3], argv[4], argv[5]);
  if (command == "screens" && argc == 4) return SplitScreens(argv[2], argv[3]);
  // Every argument after OUT.vda is a record name; with none, an archive with no records is
  // written.
  if (command == "pick" && argc >= 4) return Pick(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
  if (command == "icon" && argc == 5) return Icon(argv[2], argv[3], argv[4]);
  if (command == "map" && argc == 3) {
    std::string text, error;
    if (!pdc::DescribeMap(argv[2], text, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    // The description goes to stdout, while errors go to stderr with exit code 1.
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  return Usage();
}
