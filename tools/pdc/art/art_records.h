#pragma once
#include <string>

#include "pdc/build.h"
#include "pdc/manifest.h"

namespace pdc {

// "image NAME": the picture content/art/NAME.svg, as a kind 1 record.
bool PlanImageRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                     TRecordPlan& plan, std::string& error);

}  // namespace pdc
