// Start-up of the device's resources: every picture and font of the three archives.
#include <cstdio>
#include <filesystem>

#include "app/main_window.h"
#include "data/store_loader.h"

namespace pd {

void TForm1::DeviceInitialize(bool& success) { success = LoadArchives(StartupError); }

// Images, then fonts, of each archive in the order the game reads them; the first load that
// fails ends it, so a damaged archive stops start-up before any frame is drawn. The game's own
// archive is optional: when it is missing and cannot be made (nowhere to write) the game
// starts without it.
bool TForm1::LoadArchives(std::string& error) {
  for (TASDb* archive : {&Archive, &Archive2, &Archive3}) {
    std::error_code ec;
    if (archive == &Archive3 && !std::filesystem::exists(archive->FileName(), ec) && !archive->EnsureOpen()) {
      std::fprintf(stderr, "plotdefender: %s cannot be created; starting without it\n",
                   archive->FileName().c_str());
      continue;
    }
    std::string why;
    if (!LoadImages(*archive, Images, &why) || !LoadFonts(*archive, Fonts, &why)) {
      error = archive->FileName() + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace pd
