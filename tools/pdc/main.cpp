// pdc: the content compiler and inspector.
#include <cstdio>
#include <string>

#include "pdc/build.h"
#include "pdc/levels/level_step.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: pdc build CONTENT_DIR GAME_DIR\n"
               "       pdc map FILE        check a level map and describe it\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  if (command == "build" && argc == 4) {
    std::string error;
    if (!pdc::BuildAll({argv[2], argv[3]}, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (command == "map" && argc == 3) {
    std::string text, error;
    if (!pdc::DescribeMap(argv[2], text, error)) {
      std::fprintf(stderr, "pdc: %s\n", error.c_str());
      return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  return Usage();
}
