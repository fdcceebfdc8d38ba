#pragma once
#include <string>

#include "data/asdb.h"
#include "platform/font_store.h"
#include "platform/image_store.h"

namespace pd {

// Load-all of one archive into a store: every record of the store's kind in table order, named
// by its record name, stopping at the first record that fails to read, decode or become a
// texture (made through the store's render device; a store without one fails). An archive
// with no record of the kind loads nothing and succeeds. A failure says why in error (the
// record and the reason), when error is given.
bool LoadImages(TASDb& archive, TImageStore& images, std::string* error = nullptr);
bool LoadFonts(TASDb& archive, TFontStore& fonts, std::string* error = nullptr);

// The pictures of the archive as deferred entries of the store, read on first use (and checked
// by the store's CheckDeferred): only the archive's table is read now. The archive must outlive the
// store's entries. Fails only when the archive cannot be opened.
bool DeferImages(TASDb& archive, TImageStore& images, std::string* error = nullptr);

}  // namespace pd
