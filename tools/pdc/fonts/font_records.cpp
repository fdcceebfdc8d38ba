#include "pdc/fonts/font_records.h"

#include <charconv>

#include "data/asdb.h"
#include "pdc/file_util.h"
#include "pdc/fonts/font_baker.h"

namespace pdc {
namespace {

bool ParseInt(std::string_view s, int& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string FindTtf(const TBuildContext& context, const std::string& name) {
  if (name.find('/') != std::string::npos) return context.ContentDir + "/" + name;
  const std::string local = context.ContentDir + "/fonts/" + name;
  if (FileTime(local) >= 0) return local;
  return std::string(SystemFontDir) + "/" + name;
}

}  // namespace

bool PlanFontRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                    TRecordPlan& plan, std::string& error) {
  auto fail = [&](const std::string& message) {
    error = Where(manifest, entry.Line) + "font \"" + entry.Name + "\": " + message;
    return false;
  };
  if (entry.Args.size() < 2) return fail("expected: font NAME TTF PIXELS [bold] [outline=N]");
  TFontSpec spec;
  spec.TtfPath = FindTtf(context, entry.Args[0]);
  if (FileTime(spec.TtfPath) < 0) return fail("no TrueType file " + entry.Args[0]);
  if (!ParseInt(entry.Args[1], spec.PixelSize) || spec.PixelSize < MinFontPixels || spec.PixelSize > MaxFontPixels)
    return fail("size must be " + std::to_string(MinFontPixels) + ".." + std::to_string(MaxFontPixels) + " pixels");
  for (size_t i = 2; i < entry.Args.size(); ++i) {
    const std::string& a = entry.Args[i];
    if (a == "bold") {
      spec.Bold = true;
    } else if (a.starts_with("outline=")) {
      if (!ParseInt(std::string_view(a).substr(8), spec.Outline) || spec.Outline < 0 || spec.Outline > MaxFontOutline)
        return fail("outline must be 0.." + std::to_string(MaxFontOutline) + " pixels");
    } else {
      return fail("unknown setting \"" + a + "\" (bold, outline=N)");
    }
  }
  plan.Name = entry.Name;
  plan.Kind = pd::RecordKindFont;
  plan.Sources = {spec.TtfPath};
  plan.Key = "font 1 " + spec.TtfPath + " " + std::to_string(spec.PixelSize) + (spec.Bold ? " bold" : "") +
             " outline=" + std::to_string(spec.Outline);
  plan.Build = [spec](std::vector<uint8_t>& payload, std::string& err) {
    pd::TFontBake bake;
    if (!BakeFont(spec, bake, err)) return false;
    if (!pd::EncodeFontPayload(bake, payload)) {
      err = spec.TtfPath + ": cannot encode the baked font";
      return false;
    }
    return true;
  };
  return true;
}

}  // namespace pdc
