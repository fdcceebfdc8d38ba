#include "pdc/promo/promo_step.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "pdc/art/svg_render.h"
#include "pdc/file_util.h"
#include "platform/png_io.h"

namespace pdc {
namespace {

namespace fs = std::filesystem;

// A product is made again when it is missing or older than its source or the compiler.
bool UpToDate(const fs::path& source, const fs::path& target) {
  const int64_t made = FileTime(target.string());
  return made >= 0 && made >= FileTime(source.string()) && made >= CompilerTime();
}

bool Replace(const fs::path& temp, const fs::path& target, std::string& error) {
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) error = "cannot replace " + target.string() + ": " + ec.message();
  return !ec;
}

bool RenderPicture(const fs::path& source, const fs::path& target, std::string& error) {
  pd::TImagePixels pixels;
  if (!RenderSvgSheet(source.string(), pixels, error)) {
    error = source.string() + ": " + error;
    return false;
  }
  if (pixels.PatternCount != 1) {
    error = source.string() + ": a promotion picture has one frame";
    return false;
  }
  const fs::path temp = target.string() + ".tmp";
  if (!pd::WritePng(temp.string(), pixels.Width, pixels.Height, pixels.Argb)) {
    error = "cannot write " + temp.string();
    return false;
  }
  return Replace(temp, target, error);
}

bool CopyWhole(const fs::path& source, const fs::path& target, std::string& error) {
  const fs::path temp = target.string() + ".tmp";
  std::error_code ec;
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy " + source.string() + ": " + ec.message();
    return false;
  }
  return Replace(temp, target, error);
}

}  // namespace

bool BuildPromo(const TBuildContext& context, std::string& error) {
  const fs::path from = fs::path(context.ContentDir) / "promo";
  const fs::path to = fs::path(context.GameDir) / "wdata";
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;
  if (!MakeFolders(to.string())) {
    error = "cannot make " + to.string();
    return false;
  }
  std::vector<fs::path> sources;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec))
    if (entry.is_regular_file()) sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    const bool picture = source.extension() == ".svg";
    const fs::path target = to / (picture ? source.stem().string() + ".png" : source.filename().string());
    if (UpToDate(source, target)) continue;
    if (!(picture ? RenderPicture(source, target, error) : CopyWhole(source, target, error))) return false;
  }
  return true;
}

}  // namespace pdc
