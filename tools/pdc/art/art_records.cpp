/*
 * Turns an "image NAME" manifest line into a record plan. It checks the line and the picture file
 * now, and leaves rendering to the plan's Build step, which renders the SVG into a sheet, marks
 * its visible parts and encodes the payload.
 */
#include "pdc/art/art_records.h"

#include "data/asdb.h"
#include "data/image_payload.h"
#include "data/visible_parts.h"
#include "pdc/art/svg_render.h"
#include "pdc/file_util.h"

namespace pdc {

bool PlanImageRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                     TRecordPlan& plan, std::string& error) {
  if (!entry.Args.empty()) {
    error = Where(manifest, entry.Line) + "expected: image NAME (the picture is art/NAME.svg)";
    return false;
  }
  const std::string svg = context.ContentDir + "/art/" + entry.Name + ".svg";
  if (FileTime(svg) < 0) {
    error = Where(manifest, entry.Line) + "image \"" + entry.Name + "\" has no picture art/" + entry.Name + ".svg";
    return false;
  }
  plan.Name = entry.Name;
  plan.Kind = pd::RecordKindImage;
  plan.Sources = {svg};
  // The key carries no settings of its own. A record cached under it keeps matching until this
  // string changes.
  plan.Key = "image 1";
  // The path is captured by value because Build may run after this call has returned.
  plan.Build = [svg](std::vector<uint8_t>& payload, std::string& err) {
    pd::TImagePixels sheet;
    if (!RenderSvgSheet(svg, sheet, err)) return false;
    pd::FindVisibleParts(sheet);  // the game draws only what can be seen
    if (!pd::EncodeImagePayload(sheet, payload)) {
      err = svg + ": cannot encode the sheet";
      return false;
    }
    return true;
  };
  return true;
}

}  // namespace pdc
