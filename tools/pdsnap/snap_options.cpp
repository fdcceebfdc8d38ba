#include "pdsnap/snap_options.h"

#include <cstdlib>
#include <string_view>

namespace pdsnap {
namespace {

bool ToInt(const char* text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < -1000000 || v > 100000000) return false;
  out = int(v);
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: pdsnap --out DIR [--state N] [--level L] [--frames F] [--dt SECONDS] [--seed S]\n"
         "              [--keys SCRIPT] [--every K] [--game DIR]\n";
}

bool ParseOptions(int argc, char** argv, TSnapOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) {
      error = "missing value after " + std::string(arg);
      return false;
    }
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--out") o.OutDir = value;
    else if (arg == "--game") o.GameDir = value;
    else if (arg == "--keys") o.KeysScript = value;
    else if (arg == "--state") ok = ToInt(value, o.State) && o.State >= 0 && o.State <= 32;
    else if (arg == "--level") ok = ToInt(value, o.Level) && o.Level >= 1 && o.Level <= 20;
    else if (arg == "--frames") ok = ToInt(value, o.Frames) && o.Frames >= 1;
    else if (arg == "--every") ok = ToInt(value, o.Every) && o.Every >= 0;
    else if (arg == "--seed") {
      int s = 0;
      ok = ToInt(value, s);
      o.Seed = unsigned(s);
    } else if (arg == "--dt") {
      char* end = nullptr;
      o.Dt = std::strtod(value, &end);
      ok = *value && !*end && o.Dt >= 0.001 && o.Dt <= 1.0;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
    if (!ok) {
      error = "bad value for " + std::string(arg) + ": " + value;
      return false;
    }
  }
  if (o.OutDir.empty()) {
    error = "--out DIR is required";
    return false;
  }
  return true;
}

}  // namespace pdsnap
