/*
 * Plays the whole campaign by starting this same program once per level, difficulty and style,
 * reading the single result line each run prints, and gathering the rows into a markdown table.
 * Levels run from 1 up to 20 for as long as their map file exists. For each difficulty the styles
 * are tried in order until one clears, and recordings are kept only for runs that cleared.
 */
#include "pdbot/campaign.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "pdbot/bot_player.h"
#include "pdbot/bot_run.h"

extern char** environ;

namespace pdbot {
namespace {
namespace fs = std::filesystem;

// Runs the program with these arguments (no shell in between) and returns what it printed.
std::string Capture(const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout goes into the pipe and its copy of the read end is closed; the parent
  // closes its write end below, so read sees end of file once the child exits.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does no PATH search, so argv[0] (self) must be a usable path; if spawning fails
  // the empty output is later rejected by ParseResultLine.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  return out;
}

TCampaignRow PlayOnce(const std::string& self, const std::string& gameDir, unsigned seed,
                      const std::string& recordDir, int level, int d, int style) {
  std::vector<std::string> args = {self,         "--game",           gameDir, "--level", std::to_string(level),
                                   "--difficulty", DifficultyNames[d], "--seed", std::to_string(seed),
                                   "--style",      std::to_string(style)};
  fs::path keys, digest;
  if (!recordDir.empty()) {
    // Level 3 on medium gives "level3_medium.keys" and ".digest"; every style writes the same
    // names, so a later style's run overwrites an earlier one.
    const std::string stem = "level" + std::to_string(level) + "_" + DifficultyNames[d];
    keys = fs::path(recordDir) / (stem + ".keys");
    digest = fs::path(recordDir) / (stem + ".digest");
    args.insert(args.end(), {"--record", keys.string(), "--digest", digest.string()});
  }
  const std::string out = Capture(args);
  TCampaignRow row;
  if (!ParseResultLine(out, row)) {
    // Output that is not a result line is kept as the note, prefixed with "pdbot said: ".
    row = {level, d, false, 0, 0, 0, style, "pdbot said: " + out};
    while (!row.Note.empty() && row.Note.back() == '\n') row.Note.pop_back();
  }
  row.Style = style;
  // A failed run's files are removed, so recordDir ends up holding only cleared runs; the error
  // code absorbs a file that was never made.
  if (!row.Cleared && !recordDir.empty()) {
    std::error_code ec;
    fs::remove(keys, ec);
    fs::remove(digest, ec);
  }
  return row;
}

}  // namespace

// "cleared level 2 difficulty hard in 41.5 s, lives lost 1, score 3200" gives level 2, difficulty
// 2, 41.5 s, 1 life, 3200. For a failed line, %n marks where the reason starts, the reason becomes
// the note, and lives lost are read from "lives lost " (11 characters) inside it.
bool ParseResultLine(const std::string& line, TCampaignRow& row) {
  char difficulty[16] = {};
  double seconds = 0;
  int level = 0, lost = 0, score = 0, consumed = 0;
  if (std::sscanf(line.c_str(), "cleared level %d difficulty %15s in %lf s, lives lost %d, score %d%n", &level,
                  difficulty, &seconds, &lost, &score, &consumed) == 5) {
    row.Cleared = true;
  } else if (std::sscanf(line.c_str(), "failed level %d difficulty %15s after %lf s: %n", &level, difficulty,
                         &seconds, &consumed) == 3 && consumed > 0) {
    row.Cleared = false;
    row.Note = line.substr(size_t(consumed));
    while (!row.Note.empty() && (row.Note.back() == '\n' || row.Note.back() == '\r')) row.Note.pop_back();
    const size_t at = row.Note.find("lives lost ");
    if (at != std::string::npos) lost = std::atoi(row.Note.c_str() + at + 11);
  } else {
    return false;
  }
  row.Level = level;
  row.Difficulty = -1;
  for (int d = 0; d < 3; ++d)
    if (std::string(difficulty) == DifficultyNames[d]) row.Difficulty = d;
  row.Seconds = seconds;
  row.LivesLost = lost;
  row.Score = score;
  // An unknown difficulty name or a level below 1 makes the line count as unparsed.
  return row.Difficulty >= 0 && level > 0;
}

std::vector<TCampaignRow> PlayCampaign(const std::string& self, const std::string& gameDir, unsigned seed,
                                       const std::string& recordDir) {
  std::vector<TCampaignRow> rows;
  for (int level = 1; level <= 20 && fs::exists(fs::path(gameDir) / "data" / ("level" + std::to_string(level) + ".map"));
       ++level) {
    for (int d = 0; d < 3; ++d) {
      TCampaignRow row;
      // The loop stops at the first style that clears.
      for (int style = 0; style < TBotPlayer::StyleCount() && !row.Cleared; ++style) {
        TCampaignRow tried = PlayOnce(self, gameDir, seed, recordDir, level, d, style);
        // The row keeps style 0's failure unless a later style clears, and then it holds that
        // style's run.
        if (style == 0 || tried.Cleared) row = tried;
      }
      std::fprintf(stderr, "level %d %s: %s\n", level, DifficultyNames[d], row.Cleared ? "cleared" : row.Note.c_str());
      rows.push_back(row);
    }
  }
  return rows;
}

void PrintTable(std::FILE* out, const std::vector<TCampaignRow>& rows) {
  std::fputs("| Level | Difficulty | Cleared | Time to clear (s) | Lives lost | Score | Bot style |\n", out);
  std::fputs("|------:|------------|---------|------------------:|-----------:|------:|----------:|\n", out);
  for (const TCampaignRow& r : rows) {
    if (r.Cleared)
      std::fprintf(out, "| %d | %s | yes | %.1f | %d | %d | %d |\n", r.Level, DifficultyNames[r.Difficulty],
                   r.Seconds, r.LivesLost, r.Score, r.Style);
    else
      std::fprintf(out, "| %d | %s | no | - | %d | - | - |\n", r.Level, DifficultyNames[r.Difficulty], r.LivesLost);
  }
}

}  // namespace pdbot
