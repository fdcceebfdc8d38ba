// pdc: the content compiler and inspector.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "data/asdb.h"
#include "pdc/build.h"
#include "pdc/levels/level_step.h"
#include "pdc/preview/preview.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: pdc build CONTENT_DIR GAME_DIR\n"
               "       pdc list ARCHIVE\n"
               "       pdc extract ARCHIVE NAME [OUT_FILE]\n"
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
