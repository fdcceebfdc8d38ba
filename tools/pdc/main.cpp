// pdc: the content compiler and inspector.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/asdb.h"
#include "pdc/archive/archive_writer.h"
#include "pdc/build.h"
#include "pdc/file_util.h"
#include "pdc/gui/screen_source.h"
#include "pdc/gui/screen_step.h"
#include "pdc/levels/level_step.h"
#include "pdc/manifest.h"
#include "pdc/preview/preview.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: pdc build CONTENT_DIR GAME_DIR\n"
               "       pdc list ARCHIVE\n"
               "       pdc extract ARCHIVE NAME [OUT_FILE]\n"
               "       pdc pick ARCHIVE OUT.vda NAME...   a new archive of the named records\n"
               "       pdc screens CONTENT_DIR OUT_DIR    each screen of the sources as a screen file of its own\n"
               "       pdc preview ARCHIVE NAME OUT.png [--zoom N] [--text UTF8] [--top AARRGGBB] [--bottom AARRGGBB]\n"
               "       pdc map FILE        check a level map and describe it\n");
  return 2;
}

const char* KindName(int kind) {
  switch (kind) {
    case pd::RecordKindImage: return "image";
    case pd::RecordKindFont: return "font";
    default: return "raw";
  }
}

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
    const bool ok = archive.ReadRecord(info.Name, data);
    bad += ok ? 0 : 1;
    const std::string kind = std::to_string(info.RecordKind) + " " + KindName(info.RecordKind);
    std::printf("%4d  %-24s %-10s %10u %10u  %s\n", i, info.Name.c_str(), kind.c_str(), info.OrigSize,
                info.PackedSize, ok ? "ok" : "BAD");
  }
  return bad ? 1 : 0;
}

int Extract(const std::string& path, const std::string& name, std::string out) {
  pd::TASDb archive(path, pd::opReadOnly);
  if (!archive.Open() || archive.FindRecord(name) < 0) {
    std::fprintf(stderr, "pdc: %s: no record \"%s\"\n", path.c_str(), name.c_str());
    return 1;
  }
  if (out.empty()) out = archive.RecordName(archive.FindRecord(name));
  std::ofstream file(out, std::ios::binary);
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
  for (const std::string& name : names) {
    const int index = archive.FindRecord(name);
    std::vector<uint8_t> data;
    pdc::TPackedRecord record;
    if (index < 0 || !archive.ReadRecord(name, data)) {
      std::fprintf(stderr, "pdc: %s: no readable record \"%s\"\n", path.c_str(), name.c_str());
      return 1;
    }
    if (!pdc::PackRecord(archive.RecordName(index), archive.RecordKind(index), data, record, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    writer.Add(std::move(record));
  }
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
  const pdc::TStoreIndices indices = pdc::StoreIndices(manifest);
  std::vector<std::filesystem::path> sources;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(contentDir) / "gui", ec))
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  std::vector<pd::TScreenRecord> roots;
  for (const auto& source : sources) {
    std::string text;
    if (!pdc::ReadFileText(source.string(), text) ||
        !pdc::ParseScreenSource(text, source.string(), indices, roots, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.empty() ? (source.string() + ": cannot be read").c_str() : error.c_str());
      return 1;
    }
  }
  std::filesystem::create_directories(outDir, ec);
  for (size_t i = 0; i < roots.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "screen-%02zu", i);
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

bool ParseColor(const char* text, pd::TColor& color) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text, &end, 16);
  if (!*text || *end || v > 0xFFFFFFFFul) return false;
  color = pd::TColor(v);
  return true;
}

int Preview(int argc, char** argv) {
  pdc::TPreviewOptions options;
  for (int i = 5; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[i + 1];
    if (flag == "--zoom") options.Zoom = std::atoi(value);
    else if (flag == "--text") options.TextUtf8 = value;
    else if (flag == "--top" && ParseColor(value, options.Top)) continue;
    else if (flag == "--bottom" && ParseColor(value, options.Bottom)) continue;
    else return Usage();
  }
  std::string error;
  if (!pdc::PreviewRecord(argv[2], argv[3], argv[4], options, error)) {
    std::fprintf(stderr, "pdc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "build" && argc == 4) {
    std::string error;
    if (!pdc::BuildAll({argv[2], argv[3], {}}, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "extract" && (argc == 4 || argc == 5)) return Extract(argv[2], argv[3], argc == 5 ? argv[4] : "");
  if (command == "preview" && argc >= 5) return Preview(argc, argv);
  if (command == "screens" && argc == 4) return SplitScreens(argv[2], argv[3]);
  if (command == "pick" && argc >= 4) return Pick(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
  if (command == "map" && argc == 3) {
    std::string text, error;
    if (!pdc::DescribeMap(argv[2], text, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  return Usage();
}
