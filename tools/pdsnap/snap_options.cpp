/*
 * Turns the command line into TSnapOptions and checks the combinations that main relies on. Every
 * option except --no-draw takes the next argument as its value, which small helpers parse while
 * rejecting trailing text. After the loop, rules across options reject a --no-draw run that would
 * write frames, a --draw-from or --draw-at outside --frames, and a missing --out. FramesGiven and
 * EveryGiven record explicit values, so main applies its effect defaults only where the user gave
 * none.
 */
#include "pdsnap/snap_options.h"

#include <cstdlib>
#include <string_view>

#include "pdsnap/snap_host.h"

namespace pdsnap {
namespace {

bool ToInt(const char* text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // Rejects an empty string, trailing characters and values outside -1000000..100000000: "12x" and
  // "" both fail, while " 7" passes because strtol skips leading spaces.
  if (!*text || *end || v < -1000000 || v > 100000000) return false;
  out = int(v);
  return true;
}

// "X,Y" in pixels of the 800x600 field.
bool ToPoint(const char* text, float& x, float& y) {
  char* end = nullptr;
  x = std::strtof(text, &end);
  // The first number must be followed directly by a comma: "400,300" gives 400 and 300, while "400
  // 300" fails.
  if (end == text || *end != ',') return false;
  const char* second = end + 1;
  y = std::strtof(second, &end);
  // Each coordinate must lie strictly between -10000 and 10000.
  return end != second && !*end && x > -10000 && x < 10000 && y > -10000 && y < 10000;
}

// "F,F,..." frame numbers, at least one.
bool ToFrames(const char* text, std::vector<int>& out) {
  out.clear();
  std::string list(text);
  // start may equal the size, so a trailing comma leaves an empty piece that ToInt rejects; "3,,5"
  // fails the same way. "3,7" yields 3, then 7, and then start is 4, past the size of 3.
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    int frame = 0;
    if (!ToInt(list.substr(start, comma - start).c_str(), frame) || frame < 0) return false;
    out.push_back(frame);
    start = comma + 1;
  }
  // This is always true when reached, since the loop runs at least once and either returns or adds
  // a frame.
  return !out.empty();
}

}  // namespace

const char* Usage() {
  return "usage: pdsnap --out DIR [--state N] [--level L] [--frames F] [--dt SECONDS] [--seed S]\n"
         "              [--keys SCRIPT] [--every K] [--game DIR] [--effect NAME [--at X,Y]]\n"
         "              [--digest FILE [--digest-every K]] [--difficulty easy|medium|hard]\n"
         "              [--no-draw | --draw-from D | --draw-at F,F...]\n"
         "--digest writes one line of world state per frame (the farmer, score, lives, the random\n"
         "generator and a checksum of every sprite): the same seed and keys give the same file.\n"
         "--effect starts a particle effect (e.g. monster_die.pss) at X,Y (default 400,300) over the\n"
         "state (the main menu unless --state says otherwise) and, unless --frames and --every say\n"
         "otherwise, writes a frame every 0.1 s until the effect is over (at most 10 s).\n"
         "--no-draw runs the game without drawing (for replays at full speed): no PNG is written\n"
         "and --out is not needed. --draw-from D draws only from frame D on (the frames before run as\n"
         "with --no-draw): a frame far into a replay without drawing the way there. --draw-at F,F...\n"
         "draws only the frames named and writes each (DIR/frame-NNNN.png; last.png is the last drawn).\n"
         "With PD_CANVAS=gpu the frames are drawn through SDL's renderer (OpenGL through SDL's offscreen\n"
         "video driver where the machine has it), with PD_CANVAS=cpu on the CPU canvas; either way the\n"
         "first line on stderr says which path draws.\n";
}

bool ParseOptions(int argc, char** argv, TSnapOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--no-draw") {
      o.NoDraw = true;
      continue;
    }
    // A value option given as the last argument fails here, before its name is checked, so an
    // unknown last option is also reported as a missing value.
    if (i + 1 >= argc) {
      error = "missing value after " + std::string(arg);
      return false;
    }
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--out") o.OutDir = value;
    else if (arg == "--game") o.GameDir = value;
    else if (arg == "--keys") o.KeysScript = value;
    else if (arg == "--digest") o.DigestFile = value;
    else if (arg == "--state") ok = ToInt(value, o.State) && o.State >= 0 && o.State <= 32;
    else if (arg == "--digest-every") ok = ToInt(value, o.DigestEvery) && o.DigestEvery >= 1;
    else if (arg == "--draw-from") ok = ToInt(value, o.DrawFrom) && o.DrawFrom >= 0;
    else if (arg == "--draw-at") ok = ToFrames(value, o.DrawAt);
    else if (arg == "--difficulty") ok = (o.Difficulty = DifficultyByName(value)) >= 0;
    else if (arg == "--level") ok = ToInt(value, o.Level) && o.Level >= 1 && o.Level <= 20;
    else if (arg == "--frames") {
      ok = ToInt(value, o.Frames) && o.Frames >= 1;
      o.FramesGiven = true;
    } else if (arg == "--every") {
      ok = ToInt(value, o.Every) && o.Every >= 0;
      o.EveryGiven = true;
    } else if (arg == "--effect") {
      o.Effect = value;
      ok = !o.Effect.empty();
    } else if (arg == "--at") {
      ok = ToPoint(value, o.EffectX, o.EffectY);
    } else if (arg == "--seed") {
      int s = 0;
      ok = ToInt(value, s);
      // Negative seeds are accepted and wrap around: -1 becomes the largest unsigned value.
      o.Seed = unsigned(s);
    } else if (arg == "--dt") {
      char* end = nullptr;
      o.Dt = std::strtod(value, &end);
      // The *value test rejects an empty string, and the range keeps dt within 0.001..1 seconds.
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
  if (o.NoDraw && (o.Every > 0 || !o.Effect.empty() || o.DrawFrom > 0 || !o.DrawAt.empty())) {
    error = "--no-draw writes no frames: it goes with neither --every, --effect nor --draw-from/--draw-at";
    return false;
  }
  // Frames defaults to 1, so any positive --draw-from also needs --frames.
  if (o.DrawFrom >= o.Frames) {
    error = "--draw-from must be below --frames: the last frame is the one written";
    return false;
  }
  // max_element always has an element to return here, because DrawAt is not empty.
  if (!o.DrawAt.empty() && (o.DrawFrom > 0 || *std::max_element(o.DrawAt.begin(), o.DrawAt.end()) >= o.Frames)) {
    error = "--draw-at names frames below --frames, and goes without --draw-from";
    return false;
  }
  if (o.OutDir.empty() && !o.NoDraw) {
    error = "--out DIR is required";
    return false;
  }
  return true;
}

}  // namespace pdsnap
