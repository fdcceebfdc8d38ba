// pdbot: plays a level headless through the same keys a person presses, and says whether it
// cleared it. With --record it writes the keys it pressed as a pdsnap key script: played with
// the same seed and difficulty, the script repeats the game exactly. With --all it plays every
// level on every difficulty and prints the results as a Markdown table.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "pdbot/bot_player.h"
#include "pdbot/bot_run.h"
#include "pdbot/campaign.h"
#include "pdsnap/snap_host.h"

namespace {
namespace fs = std::filesystem;

// Options gathered by Parse. Run goes to PlayLevel for a single level, while All, RecordDir and
// GameDir choose and feed the campaign mode.
struct TBotOptions {
  pdbot::TRunOptions Run;
  bool All = false;
  std::string RecordDir;
  std::string GameDir;
};

// Printed to stderr, with exit code 2, whenever Parse rejects the command line.
const char* Usage() {
  return "usage: pdbot --level L --difficulty easy|medium|hard [--seed S] [--style N] [--record FILE]\n"
         "             [--digest FILE] [--game DIR] [--max-seconds T] [--pad]\n"
         "       pdbot --all [--record-dir DIR] [--seed S] [--game DIR]\n"
         "--style picks one of the bot's ways of playing (0..3: how near it lets monsters come, how\n"
         "long it waits). --pad plays on a virtual gamepad (d-pad, A, X) instead of the keyboard.\n"
         "--all plays every level on easy, medium and hard, trying the styles in\n"
         "turn until one clears, and prints a Markdown table; with\n"
         "--record-dir each run that clears leaves levelN_D.keys and levelN_D.digest there (the\n"
         "campaign replay tests).\n";
}

// Walks argv once. The two bare flags --all and --pad take no value; every other option consumes
// the next argument. Level and difficulty are tracked as flags so the final check can demand them
// for a single run and refuse them with --all. Example: "--level 3x" leaves end at 'x', so level
// stays false and Parse fails at the end.
bool Parse(int argc, char** argv, TBotOptions& o) {
  bool level = false, difficulty = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--all") {
      o.All = true;
      continue;
    }
    if (arg == "--pad") {
      o.Run.Pad = true;
      continue;
    }
    // A value-taking option as the last argument rejects the line instead of reading past argv.
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    char* end = nullptr;
    pdbot::TRunOptions& r = o.Run;
    if (arg == "--level") {
      r.Level = int(std::strtol(value, &end, 10));
      // Recomputed on each --level, so a later bad value cancels an earlier good one; only 1..20
      // with no trailing characters counts.
      level = *end == 0 && r.Level >= 1 && r.Level <= 20;
    } else if (arg == "--difficulty") {
      r.Difficulty = pdsnap::DifficultyByName(value);
      difficulty = r.Difficulty >= 0;
    } else if (arg == "--seed") {
      r.Seed = unsigned(std::strtoul(value, &end, 10));
      if (*end) return false;
    } else if (arg == "--style") {
      r.Style = int(std::strtol(value, &end, 10));
      if (*end || r.Style < 0 || r.Style >= pdbot::TBotPlayer::StyleCount()) return false;
    } else if (arg == "--record") {
      r.Record = value;
    } else if (arg == "--digest") {
      r.Digest = value;
    } else if (arg == "--record-dir") {
      o.RecordDir = value;
    } else if (arg == "--game") {
      o.GameDir = value;
    } else if (arg == "--max-seconds") {
      r.MaxSeconds = std::strtod(value, &end);
      // The negated comparison also rejects NaN, since NaN > 0 is false.
      if (*end || !(r.MaxSeconds > 0)) return false;
    } else {
      return false;
    }
  }
  // Campaign mode chooses every level and difficulty itself and names its own output files in the
  // record folder, so per-run level, difficulty, record, digest and pad options are refused.
  if (o.All) return !level && !difficulty && o.Run.Record.empty() && o.Run.Digest.empty() && !o.Run.Pad;
  return level && difficulty && o.RecordDir.empty();
}

// An empty path stays empty so "not given" survives. Paths are made absolute before a single run
// changes the working directory to the game folder, so a relative path still refers to where pdbot
// was started.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  return path.empty() ? path : fs::absolute(path, ec).string();
}

}  // namespace

int main(int argc, char** argv) {
  TBotOptions options;
  if (!Parse(argc, argv, options)) {
    std::fputs(Usage(), stderr);
    return 2;
  }
  std::error_code ec;
  // The running binary's own path: campaign mode launches it again for every run, and the default
  // game folder sits two levels up, e.g. binary X/bin/pdbot gives X/game.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path game = options.GameDir.empty() ? self.parent_path().parent_path() / "game"
                                                : fs::absolute(options.GameDir, ec);
  options.Run.Record = Absolute(options.Run.Record);
  options.Run.Digest = Absolute(options.Run.Digest);
  if (options.All) {
    const std::string dir = Absolute(options.RecordDir);
    if (!dir.empty() && !fs::is_directory(dir) && !fs::create_directories(dir, ec)) {
      std::fprintf(stderr, "pdbot: cannot make %s\n", dir.c_str());
      return 2;
    }
    const auto rows = pdbot::PlayCampaign(self.string(), game.string(), options.Run.Seed, dir);
    pdbot::PrintTable(stdout, rows);
    // Exit 1 if any row failed, and also when no level was found at all; 0 only when every row
    // cleared.
    for (const auto& row : rows)
      if (!row.Cleared) return 1;
    return rows.empty() ? 1 : 0;
  }
  // PlayLevel runs with the game folder as the working directory; failing to enter it is a setup
  // error.
  fs::current_path(game, ec);
  if (ec) {
    std::fprintf(stderr, "pdbot: cannot enter the game folder %s\n", game.c_str());
    return 2;
  }
  // The final 0 keeps a value already set in the environment, so a caller may still pick real
  // drivers; otherwise SDL runs headless with dummy video and audio.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pdbot::TRunResult result;
  std::string error;
  if (!pdbot::PlayLevel(options.Run, result, error)) {
    std::fprintf(stderr, "pdbot: %s\n", error.c_str());
    return 2;
  }
  const pdbot::TRunOptions& r = options.Run;
  // Parse has already ensured Difficulty is non-negative in this mode.
  const char* difficulty = pdbot::DifficultyNames[r.Difficulty];
  // These two line formats are what ParseResultLine reads back from each child process during
  // --all, so changing their wording breaks the campaign table.
  if (result.Cleared)
    std::printf("cleared level %d difficulty %s in %.1f s, lives lost %d, score %d\n", r.Level, difficulty,
                result.Seconds, result.LivesLost, result.Score);
  else
    std::printf("failed level %d difficulty %s after %.1f s: %s, lives lost %d\n", r.Level, difficulty,
                result.Seconds, result.Failure.c_str(), result.LivesLost);
  // Exit codes: 0 cleared, 1 failed, 2 for usage or setup errors.
  return result.Cleared ? 0 : 1;
}
