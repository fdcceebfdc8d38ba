// Start-up of the device's resources: every picture and font of the three archives, and which
// pictures are held.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/content_names.h"
#include "app/main_window.h"
#include "data/store_loader.h"
#include "platform/text_util.h"

namespace pd {

void TForm1::DeviceInitialize(bool& success) { success = LoadArchives(StartupError); }

// Fonts, then the table of pictures, of each archive in the order the game reads them; the
// first load that fails ends it, so a damaged or missing archive stops start-up before any
// frame is drawn. The pictures themselves are read as they are first needed and checked while
// the logo shows (CheckPicturesAhead): the logo comes up without waiting for every backdrop. The
// game's own archive is optional: when it is missing and cannot be made (nowhere to write)
// the game starts without it.
bool TForm1::LoadArchives(std::string& error) {
  for (TASDb* archive : {&Archive, &Archive2, &Archive3}) {
    std::error_code ec;
    if (archive == &Archive3 && !std::filesystem::exists(archive->FileName(), ec) && !archive->EnsureOpen()) {
      std::fprintf(stderr, "plotdefender: %s cannot be created; starting without it\n",
                   archive->FileName().c_str());
      continue;
    }
    std::string why;
    if (!DeferImages(*archive, Images, &why, Prefetch) || !LoadFonts(*archive, Fonts, &why, Prefetch)) {
      error = archive->FileName() + ": " + why;
      return false;
    }
  }
  return true;
}

bool TForm1::CheckPicturesAhead() {
  // About half a frame's time while the logo fades, so it keeps its pace.
  constexpr auto Budget = std::chrono::milliseconds(8);
  const auto start = std::chrono::steady_clock::now();
  const bool logo = Game.ScreenState == LogoScreen;
  bool first = true;
  auto more = [&] {
    const bool go = !logo || first || std::chrono::steady_clock::now() - start < Budget;
    first = false;
    return go;
  };
  std::string why;
  if (!Images.CheckDeferred(more, &why)) {
    FailStart(why);
    return false;
  }
  // The main menu follows the logo: its pictures are read while the logo still shows, one a
  // frame, so that the menu does not wait for them.
  if (logo && Images.UncheckedCount() == 0)
    for (std::string_view name : {MenuBackdropImage, MenuForegroundImage, MenuCloudImage})
      if (!Images.Held(name) && more()) {
        Images.Find(name);
        break;
      }
  return true;
}

// The level keeps a pointer to its backdrop, so that one is never let go, whatever its name.
void TForm1::ReleaseMenuPictures(const TImage* lastBackdrop) {
  const TImage* shown = Level ? Level->Background : nullptr;
  for (std::string_view name : {MenuBackdropImage, MenuForegroundImage, LogoImage, LogoImageEnglish})
    if (!shown || !EqualsIgnoreCase(shown->Name, name)) Images.Release(name);
  if (lastBackdrop && lastBackdrop != shown) Images.Release(lastBackdrop->Name);
}

}  // namespace pd
