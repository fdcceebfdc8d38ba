/*
 * Keeps the scores awaiting the service's confirmation, both in memory and in a line-based text
 * file. FormatUnsentScores writes the header and then one tab-separated line per score, with name
 * and country as lowercase hex. ParseUnsentScores accepts only that exact form and rejects the
 * whole file on any bad line. TScoreOutbox guards its list with one mutex, and Add, and Remove
 * when it finds the id, rewrite the whole file through the Save callback while still holding the
 * lock. Add first bounds the list with DropStaleUnsentScores; dropped scores and write failures
 * are reported through the Note callback.
 */
#include "screens/score_outbox.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <random>
#include <set>

namespace pd {
namespace {

constexpr std::string_view Header = "pd-unsent-scores\t1\n";
constexpr char HexDigits[] = "0123456789abcdef";

std::string Hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += HexDigits[c >> 4];
    out += HexDigits[c & 15];
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An odd length or more than maxBytes decoded bytes fails before any work; only lowercase digits
// pass, so "ab" gives byte 171 and "AB" fails.
bool FromHex(std::string_view hex, size_t maxBytes, std::string& out) {
  if (hex.size() % 2 != 0 || hex.size() / 2 > maxBytes) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += char(hi * 16 + lo);
  }
  return true;
}

// Exactly 32 lowercase hex digits, the form NewSubmissionId makes.
bool IsId(std::string_view id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return HexValue(c) >= 0; });
}

// Plain decimal digits only: no sign, no spaces, no leading zeros but for "0".
bool Number(std::string_view text, int64_t max, int64_t& out) {
  // At most 19 digits; a 19-digit value above INT64_MAX makes from_chars report out of range, so
  // it fails as well.
  if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

bool ParseLine(std::string_view line, TUnsentScore& out) {
  std::string_view field[6];
  for (int i = 0; i < 6; ++i) {
    const size_t tab = line.find('\t');
    // Exactly six fields: the first five must end in a tab and the sixth must not, so a line with
    // five or seven fields fails.
    if ((tab == std::string_view::npos) != (i == 5)) return false;
    field[i] = line.substr(0, tab);
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  }
  int64_t queuedAt = 0, difficulty = 0, score = 0;
  if (!IsId(field[0]) || !Number(field[1], INT64_MAX, queuedAt) || !Number(field[2], 2, difficulty) ||
      !Number(field[3], INT_MAX, score))
    return false;
  out.Id = std::string(field[0]);
  out.QueuedAt = queuedAt;
  out.Score.Difficulty = int(difficulty);
  out.Score.Score = int(score);
  // The fields are already in out when a hex field fails; the caller discards out on false.
  return FromHex(field[4], MaxUnsentTextBytes, out.Score.Name) &&
         FromHex(field[5], MaxUnsentTextBytes, out.Score.Country);
}

}  // namespace

std::string FormatUnsentScores(const std::vector<TUnsentScore>& scores) {
  std::string out(Header);
  for (const TUnsentScore& s : scores)
    out += s.Id + '\t' + std::to_string(s.QueuedAt) + '\t' + std::to_string(s.Score.Difficulty) + '\t' +
           std::to_string(s.Score.Score) + '\t' + Hex(s.Score.Name) + '\t' + Hex(s.Score.Country) + '\n';
  return out;
}

bool ParseUnsentScores(std::string_view text, std::vector<TUnsentScore>& out) {
  out.clear();
  if (text.substr(0, Header.size()) != Header) return false;
  text.remove_prefix(Header.size());
  std::set<std::string, std::less<>> ids;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Every failure empties out, so the caller never sees part of a file.
    if (end == std::string_view::npos) return out.clear(), false;
    TUnsentScore score;
    // A repeated id rejects the whole file, not just the later line.
    if (!ParseLine(text.substr(0, end), score) || !ids.insert(score.Id).second) return out.clear(), false;
    out.push_back(std::move(score));
    text.remove_prefix(end + 1);
  }
  return true;
}

size_t DropStaleUnsentScores(std::vector<TUnsentScore>& scores, int64_t now) {
  const size_t before = scores.size();
  // Stale means queued more than MaxUnsentAgeSeconds before now; e.g. now 3,000,000 drops every
  // entry with QueuedAt below 408,000.
  std::erase_if(scores, [now](const TUnsentScore& s) { return s.QueuedAt < now - MaxUnsentAgeSeconds; });
  // The file keeps the order the scores came in: the oldest are at the front.
  if (scores.size() > MaxUnsentScores) scores.erase(scores.begin(), scores.end() - MaxUnsentScores);
  return before - scores.size();
}

std::string NewSubmissionId() {
  std::random_device random;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Each of the four words gives eight hex digits, taken from its top four bits down, 32 digits
    // in all.
    const uint32_t word = random();
    for (int shift = 28; shift >= 0; shift -= 4) id += HexDigits[(word >> shift) & 15];
  }
  return id;
}

TScoreOutbox::TScoreOutbox(std::vector<TUnsentScore> scores, TSave save, TNote note)
    : Waiting(std::move(scores)), Save(std::move(save)), Note(std::move(note)) {}

void TScoreOutbox::Add(const TUnsentScore& score, int64_t now) {
  std::lock_guard<std::mutex> lock(Lock);
  Waiting.push_back(score);
  // The score just added can itself be dropped when its QueuedAt is already stale.
  if (const size_t dropped = DropStaleUnsentScores(Waiting, now); dropped > 0 && Note)
    Note(std::to_string(dropped) + " unsent score(s) past the outbox's bounds were dropped");
  SaveLocked();
}

void TScoreOutbox::Remove(const std::string& id) {
  std::lock_guard<std::mutex> lock(Lock);
  // The file is written only when some score was removed.
  if (std::erase_if(Waiting, [&id](const TUnsentScore& s) { return s.Id == id; }) > 0) SaveLocked();
}

std::vector<TUnsentScore> TScoreOutbox::Scores() const {
  std::lock_guard<std::mutex> lock(Lock);
  return Waiting;
}

std::optional<TUnsentScore> TScoreOutbox::Find(const std::string& id) const {
  std::lock_guard<std::mutex> lock(Lock);
  for (const TUnsentScore& s : Waiting)
    if (s.Id == id) return s;
  return std::nullopt;
}

bool TScoreOutbox::Empty() const {
  std::lock_guard<std::mutex> lock(Lock);
  return Waiting.empty();
}

// Callers hold Lock, so the bytes written match Waiting at that moment.
void TScoreOutbox::SaveLocked() {
  std::string error;
  // A file that cannot be written leaves the scores in memory: this run still sends them.
  if (Save && !Save(FormatUnsentScores(Waiting), error) && Note) Note("cannot keep the unsent scores: " + error);
}

}  // namespace pd
