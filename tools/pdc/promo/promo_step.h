#pragma once
#include <string>

#include "pdc/build.h"

namespace pdc {

// content/promo/ into the game folder's wdata/: each SVG rendered to a PNG of the same name,
// every other file (the page's script, its pages and link files) copied as it is. Then the
// page in every language the game folder has a catalogue for (Locale/CODE.mo, so the
// translations are built first), but Russian, its source: into wdata/CODE/, each SVG whose
// <text> lines the catalogue (or English) translates, drawn with them; the files of
// content/promo/CODE/ (its own pages and links); and CODE/config.ini, the script naming those
// files where there are some.
bool BuildPromo(const TBuildContext& context, std::string& error);

}  // namespace pdc
