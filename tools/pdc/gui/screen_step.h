#pragma once
#include <string>

#include "pdc/build.h"
#include "pdc/manifest.h"
#include "pdc/gui/screen_source.h"

namespace pdc {

// Picture and font indices in the order the game loads the archives.
TStoreIndices StoreIndices(const TManifest& manifest);

// content/gui/*.txt, in name order, into Data/gfx.vda.
bool BuildScreens(const TBuildContext& context, std::string& error);

}  // namespace pdc
