#pragma once
#include <string>

#include "pdc/build.h"
#include "pdc/manifest.h"

namespace pdc {

// Particle records are raw records: the game finds them by their ".pss" name, not by kind.
constexpr int ParticleRecordKind = 0;

// "particle NAME.pss": the effect source particles/NAME.txt compiled into its 136-byte record.
bool PlanParticleRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                        TRecordPlan& plan, std::string& error);

}  // namespace pdc
