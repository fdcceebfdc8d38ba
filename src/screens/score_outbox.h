#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/online_score.h"

namespace pd {

// A score the service has not yet confirmed. The id goes with every attempt, so that the service
// can tell a second attempt of a score it already stored (its reply lost on the way) from a new
// score; the time is when the game first tried.
struct TUnsentScore {
  std::string Id;        // 32 lowercase hex digits, random
  int64_t QueuedAt = 0;  // Unix seconds
  TScoreEntry Score;
};

// The unsent scores' file "unsent-scores" in the user's data folder:
//   pd-unsent-scores<TAB>1
//   <id><TAB><queued at><TAB><difficulty><TAB><score><TAB><name in hex><TAB><country in hex>
// one line a score, oldest first, every line ending in "\n".
inline constexpr std::string_view UnsentScoresFileName = "unsent-scores";
inline constexpr size_t UnsentScoresFileMaxBytes = 64 * 1024;
inline constexpr size_t MaxUnsentScores = 50;
inline constexpr int64_t MaxUnsentAgeSeconds = 30 * 24 * 60 * 60;
inline constexpr size_t MaxUnsentTextBytes = 255;  // a name or a country

std::string FormatUnsentScores(const std::vector<TUnsentScore>& scores);
// False for anything the game does not write: another header, a field out of its range, a
// repeated id, a line without its end.
bool ParseUnsentScores(std::string_view text, std::vector<TUnsentScore>& out);
// Keeps the scores no older than MaxUnsentAgeSeconds at `now`, and of those the newest
// MaxUnsentScores; returns how many went.
size_t DropStaleUnsentScores(std::vector<TUnsentScore>& scores, int64_t now);
// 128 random bits as 32 lowercase hex digits.
std::string NewSubmissionId();

// The scores waiting to be sent, shared by the window and the thread that sends them; every
// change is written whole through `save` before it counts as made.
class TScoreOutbox {
 public:
  using TSave = std::function<bool(std::string_view bytes, std::string& error)>;
  using TNote = std::function<void(const std::string& line)>;
  TScoreOutbox(std::vector<TUnsentScore> scores, TSave save, TNote note);

  // Adds the score (dropping what the bounds no longer allow) and writes the file.
  void Add(const TUnsentScore& score, int64_t now);
  // Forgets the score once the service has settled it, and writes the file.
  void Remove(const std::string& id);
  std::vector<TUnsentScore> Scores() const;
  std::optional<TUnsentScore> Find(const std::string& id) const;
  bool Empty() const;

 private:
  void SaveLocked();
  mutable std::mutex Lock;
  std::vector<TUnsentScore> Waiting;
  TSave Save;
  TNote Note;
};

}  // namespace pd
