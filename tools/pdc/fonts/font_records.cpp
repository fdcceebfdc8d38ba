/*
 * Turns a manifest "font" entry into a record plan. The arguments are checked and resolved when
 * the plan is made, giving a TFontRequest. The plan's Build closure runs later: it bakes the face
 * with BakeFont and encodes the result with EncodeFontPayload. Key spells out every request
 * setting, so a different file, size, boldness or outline gives a different key.
 */
#include "pdc/fonts/font_records.h"

#include <charconv>

#include "data/asdb.h"
#include "pdc/file_util.h"
#include "pdc/fonts/font_baker.h"

namespace pdc {
namespace {

// Succeeds only when the whole string is a decimal integer, because end must reach the last
// character: "12" parses, while "12px" and "" fail.
bool ParseInt(std::string_view s, int& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// A name containing a slash is taken relative to the content folder. A bare name is tried in
// content/fonts/ first and otherwise goes to SystemFontDir without checking that it exists there.
// The caller's FileTime test reports the miss in either case.
std::string FindTtf(const TBuildContext& context, const std::string& name) {
  if (name.find('/') != std::string::npos) return context.ContentDir + "/" + name;
  const std::string local = context.ContentDir + "/fonts/" + name;
  if (FileTime(local) >= 0) return local;
  return std::string(SystemFontDir) + "/" + name;
}

}  // namespace

bool PlanFontRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                    TRecordPlan& plan, std::string& error) {
  // Every message is prefixed with the manifest location and the font's name.
  auto fail = [&](const std::string& message) {
    error = Where(manifest, entry.Line) + "font \"" + entry.Name + "\": " + message;
    return false;
  };
  // Args[0] is the TrueType name and Args[1] the pixel size, so fewer than two arguments cannot
  // form a request.
  if (entry.Args.size() < 2) return fail("expected: font NAME TTF PIXELS [bold] [outline=N]");
  TFontRequest request;
  request.TtfPath = FindTtf(context, entry.Args[0]);
  if (FileTime(request.TtfPath) < 0) return fail("no TrueType file " + entry.Args[0]);
  // The range is inclusive: 6 and 200 pass, while 5 or 201 fail.
  if (!ParseInt(entry.Args[1], request.PixelSize) || request.PixelSize < MinFontPixels || request.PixelSize > MaxFontPixels)
    return fail("size must be " + std::to_string(MinFontPixels) + ".." + std::to_string(MaxFontPixels) + " pixels");
  for (size_t i = 2; i < entry.Args.size(); ++i) {
    const std::string& a = entry.Args[i];
    if (a == "bold") {
      request.Bold = true;
    } else if (a.starts_with("outline=")) {
      // substr(8) skips "outline=", so "outline=3" gives 3. A bare "outline=" leaves an empty
      // string, which ParseInt rejects.
      if (!ParseInt(std::string_view(a).substr(8), request.Outline) || request.Outline < 0 || request.Outline > MaxFontOutline)
        return fail("outline must be 0.." + std::to_string(MaxFontOutline) + " pixels");
    } else {
      return fail("unknown setting \"" + a + "\" (bold, outline=N)");
    }
  }
  plan.Name = entry.Name;
  plan.Kind = pd::RecordKindFont;
  plan.Sources = {request.TtfPath};
  // For example, "font 1 /x/DejaVuSans.ttf 16 bold outline=2"; a regular face gives no " bold"
  // part.
  plan.Key = "font 1 " + request.TtfPath + " " + std::to_string(request.PixelSize) + (request.Bold ? " bold" : "") +
             " outline=" + std::to_string(request.Outline);
  // The request is captured by value, so the closure does not depend on this function's locals
  // when Build runs later.
  plan.Build = [request](std::vector<uint8_t>& payload, std::string& err) {
    pd::TFontBake bake;
    if (!BakeFont(request, bake, err)) return false;
    if (!pd::EncodeFontPayload(bake, payload)) {
      err = request.TtfPath + ": cannot encode the baked font";
      return false;
    }
    return true;
  };
  return true;
}

}  // namespace pdc
