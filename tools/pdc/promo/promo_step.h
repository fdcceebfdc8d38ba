#pragma once
#include <string>

#include "pdc/build.h"

namespace pdc {

// content/promo/ into the game folder's wdata/: each SVG rendered to a PNG of the same name,
// every other file (the page's script, its pages and link files) copied as it is.
bool BuildPromo(const TBuildContext& context, std::string& error);

}  // namespace pdc
