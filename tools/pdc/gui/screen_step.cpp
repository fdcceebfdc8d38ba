#include "pdc/gui/screen_step.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "pdc/file_util.h"
#include "platform/text_util.h"

namespace pdc {
namespace {
namespace fs = std::filesystem;
constexpr int ImageKind = 1, FontKind = 3;

// A raw record carries its kind as its first argument; atoi gives 0 for text that is not a number,
// which counts as neither kind.
int RecordKind(const TRecordEntry& r) {
  if (r.Producer == "image") return ImageKind;
  if (r.Producer == "font") return FontKind;
  if (r.Producer == "raw" && !r.Args.empty()) return std::atoi(r.Args[0].c_str());
  return 0;
}
}  // namespace

// Numbers records per kind, archive by archive in GameArchives order and then in record order;
// archives outside that list get no numbers. emplace keeps a duplicate name's first index and uses
// no number for it, so images "a", "A", "b" give b the index 1.
TStoreIndices StoreIndices(const TManifest& manifest) {
  TStoreIndices out;
  for (std::string_view gamePath : GameArchives)
    for (const TArchiveEntry& archive : manifest.Archives) {
      if (archive.GamePath != gamePath) continue;
      for (const TRecordEntry& r : archive.Records) {
        const int kind = RecordKind(r);
        if (kind == ImageKind) out.Images.emplace(pd::LowerCase(r.Name), int(out.Images.size()));
        if (kind == FontKind) out.Fonts.emplace(pd::LowerCase(r.Name), int(out.Fonts.size()));
      }
    }
  return out;
}

bool BuildScreens(const TBuildContext& context, std::string& error) {
  TManifest manifest;
  if (!LoadManifest(context.ContentDir, manifest, error)) return false;
  const TStoreIndices indices = StoreIndices(manifest);
  const fs::path folder = fs::path(context.ContentDir) / "gui";
  if (!fs::is_directory(folder)) return true;  // a content folder without screens makes no screen file
  std::vector<fs::path> sources;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  // A missing gui folder is accepted, but an existing one without .txt sources is an error.
  if (sources.empty()) return error = folder.string() + ": no screen sources", false;
  std::vector<pd::TScreenRecord> roots;
  for (const fs::path& source : sources) {
    std::string text;
    if (!ReadFileText(source.string(), text)) return error = source.string() + ": cannot be read", false;
    // Every file appends to the same roots, so the named-control check sees all screens together.
    if (!ParseScreenSource(text, source.string(), indices, roots, error)) return false;
  }
  if (!CheckNamedControls(roots, error)) return error = folder.string() + ": " + error, false;
  const std::vector<uint8_t> bytes = pd::WriteScreenFile(roots);
  const fs::path out = fs::path(context.GameDir) / "Data" / "gfx.vda";
  std::vector<uint8_t> old;
  // When the bytes are identical, the file is left untouched and keeps its modification time.
  if (ReadFileBytes(out.string(), old) && old == bytes) return true;
  if (!MakeFolders(out.parent_path().string())) return error = out.string() + ": cannot make its folder", false;
  const fs::path temp = out.string() + ".tmp";
  std::ofstream(temp, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // The file is renamed from .tmp onto the target, so the target is replaced in one step.
  fs::rename(temp, out, ec);
  if (ec) return error = out.string() + ": cannot be written", false;
  return true;
}

}  // namespace pdc
