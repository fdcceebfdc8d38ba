#include <cstdio>
#include <ctime>

#include "app/main_window.h"
#include "app/random.h"
#include "platform/paths.h"
#include "platform/sdl_host.h"

int main() {
  pd::ChangeToGameFolder();
  pd::Randomize(uint32_t(std::time(nullptr)));
  pd::TSdlHost host;
  if (!host.Open()) {
    std::fprintf(stderr, "plotdefender: cannot open the window: %s\n", host.Error.c_str());
    return 1;
  }
  int status = 0;
  {
    pd::TForm1 form(host);
    host.Run(form);
    status = form.ExitCode;
  }
  return status;
}
