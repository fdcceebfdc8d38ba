#pragma once
#include <string>

#include "pdc/build.h"
#include "pdc/manifest.h"

namespace pdc {

// Where TrueType files named without a folder are looked for, after content/fonts/.
constexpr const char* SystemFontDir = "/usr/share/fonts/truetype/dejavu";

// "font NAME TTF PIXELS [bold] [outline=N]": a bitmap font baked from a TrueType face, as a
// kind 3 record.
bool PlanFontRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                    TRecordPlan& plan, std::string& error);

}  // namespace pdc
