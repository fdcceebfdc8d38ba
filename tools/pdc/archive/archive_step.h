#pragma once
#include <string>
#include <string_view>

#include "pdc/build.h"
#include "pdc/manifest.h"

namespace pdc {

// The build step that writes the archives of content/manifest.txt into the game folder. Each
// record is remade only when its sources or settings changed (kept in the cache folder); an
// archive file is rewritten only when its bytes change.
bool BuildArchives(const TBuildContext& context, std::string& error);

// "raw NAME KIND FILE": a file of content/ stored as it is (particle records and the like).
bool PlanRawRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                   TRecordPlan& plan, std::string& error);

// The index the game's image store (kind 1) or font store (kind 3) gives the named record once
// every archive is loaded, or -1. Other compilers (GUI screens) write these numbers.
int StoreIndex(const TManifest& manifest, int kind, std::string_view name);

}  // namespace pdc
