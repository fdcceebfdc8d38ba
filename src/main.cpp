#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <ctime>

#include "app/main_window.h"
#include "app/random.h"
#include "data/store_loader.h"
#include "objects/cursor.h"
#include "platform/paths.h"
#include "platform/sdl_host.h"

int main() {
#ifdef __GLIBC__
  // Pictures are large and come and go (read when first shown, let go when no longer shown):
  // blocks this large get pages of their own, so that letting one go gives its memory back to
  // the system at once; by default glibc raises this threshold as large blocks are freed and
  // keeps later ones in the heap, where freed memory mostly stays with the game.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  pd::ChangeToGameFolder();
  pd::Randomize(uint32_t(std::time(nullptr)));
  // The fonts, and the pictures of the first frame, are read while the window and its drawing
  // path come up. The language is not known yet: the logo is read in both drawings.
  pd::TArchivePrefetch prefetch({pd::ResolvePath(pd::MainArchiveFile), pd::ResolvePath(pd::GuiArchiveFile)},
                                {std::string(pd::LogoImage), std::string(pd::LogoImageEnglish),
                                 std::string(pd::ParticleSheetImage), std::string(pd::CursorImage)});
  pd::TSdlHost host;
  if (!host.Open()) {
    std::fprintf(stderr, "plotdefender: cannot open the window: %s\n", host.Error.c_str());
    return 1;
  }
  int status = 0;
  {
    pd::TForm1 form(host, &prefetch);
    host.Run(form);
    status = form.ExitCode;
  }
  return status;
}
