// Start-up of the device's resources: every picture and font of the three archives.
#include "app/main_window.h"
#include "data/store_loader.h"

namespace pd {

void TForm1::DeviceInitialize(bool& success) { success = LoadArchives(); }

// Images, then fonts, of each archive in the order the game reads them; the first load that
// fails ends it, so a damaged archive stops start-up before any frame is drawn.
bool TForm1::LoadArchives() {
  for (TASDb* archive : {&Archive, &Archive2, &Archive3})
    if (!LoadImages(*archive, Images) || !LoadFonts(*archive, Fonts)) return false;
  return true;
}

}  // namespace pd
