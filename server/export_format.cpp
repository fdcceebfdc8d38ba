/*
 * Converts score rows to and from the tab-separated export text. WriteExport puts the header and
 * then one escaped line per row, and ReadExport reads it back line by line: the header fixes the
 * number of fields, each field is split on tabs, parsed and checked against the limits, and the
 * first failure empties the rows. Escaping and unescaping are exact inverses, so a written export
 * reads back to the same rows.
 */
#include "export_format.h"

#include "platform/text_util.h"

#include <algorithm>

namespace pd::scores {
namespace {

// The version digit follows this prefix; ReadExport accepts '1' or '2' there.
constexpr std::string_view kHeaderStart = "pdscores-export\t";
constexpr char kVersion = '2';

// The backslash itself is escaped, so a name holding a backslash followed by 't' stays two
// characters and is never read back as a tab.
void AppendEscaped(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// Rejects a lone trailing backslash and any escape AppendEscaped never writes, so only text it
// could have produced is accepted.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

// Digits only, with no sign; at most 18 digits keeps the value below 10^18, inside int64, so stoll
// cannot throw on range.
bool ParseWhole(std::string_view s, int64_t& v) {
  if (s.empty() || s.size() > 18 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  v = std::stoll(std::string(s));
  return true;
}

// A UTF-8 text that the game could have typed: it converts to code page 1251 and back
// unchanged, and every character is printable.
bool IsGameText(const std::string& utf8, size_t maxBytes) {
  // The length limit counts code page 1251 bytes: a ten-letter Cyrillic name is 20 UTF-8 bytes but
  // 10 here. The round-trip comparison refuses characters with no code page 1251 form.
  const std::string cp = Utf8ToCp1251(utf8);
  return cp.size() <= maxBytes && IsPrintableCp1251(cp) && Cp1251ToUtf8(cp) == utf8;
}

}  // namespace

// Every line, the last included, ends in '\n', which ReadExport requires. The submission id is
// written unescaped.
std::string WriteExport(const std::vector<TScoreRow>& rows) {
  std::string out(kHeaderStart);
  out += kVersion;
  out += '\n';
  for (const TScoreRow& r : rows) {
    out += std::to_string(r.Difficulty) + '\t' + std::to_string(r.Score) + '\t' +
           std::to_string(r.CreatedAt) + '\t';
    AppendEscaped(out, r.Name);
    out += '\t';
    AppendEscaped(out, r.Country);
    out += '\t';
    out += r.SubmissionId;
    out += '\n';
  }
  return out;
}

bool ReadExport(std::string_view text, const TLimits& limits, std::vector<TScoreRow>& rows,
                std::string& error) {
  rows.clear();
  size_t lineNo = 0;
  size_t fields = 0;  // in a line of this export's version
  auto fail = [&](std::string_view why) {
    rows.clear();
    error = "line " + std::to_string(lineNo) + ": " + std::string(why);
    return false;
  };
  while (!text.empty()) {
    ++lineNo;
    const size_t nl = text.find('\n');
    // Text whose final line lacks '\n' fails here.
    if (nl == std::string_view::npos) return fail("no line end");
    const std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl + 1);
    if (lineNo == 1) {
      if (line == std::string(kHeaderStart) + '1') fields = 5;
      else if (line == std::string(kHeaderStart) + '2') fields = 6;
      else return fail("not a pdscores export of version 1 or 2");
      continue;
    }
    // Every tab splits, so empty fields count: "0\t5\t7\tA\t\t" gives six fields, the last two
    // empty.
    std::vector<std::string_view> f;
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (f.size() != fields) return fail(fields == 5 ? "not five fields" : "not six fields");
    TScoreRow r;
    int64_t difficulty = 0;
    // Difficulty is 0 to 2 because it indexes limits.MaxScore on the next line.
    if (!ParseWhole(f[0], difficulty) || difficulty > 2) return fail("bad difficulty");
    r.Difficulty = int(difficulty);
    if (!ParseWhole(f[1], r.Score) || r.Score > limits.MaxScore[r.Difficulty]) return fail("bad score");
    if (!ParseWhole(f[2], r.CreatedAt)) return fail("bad date");
    if (!Unescape(f[3], r.Name) || r.Name.empty() || !IsGameText(r.Name, limits.MaxNameBytes))
      return fail("bad name");
    if (!Unescape(f[4], r.Country) || !IsGameText(r.Country, limits.MaxCountryBytes))
      return fail("bad country");
    if (fields == 6) {
      // An empty id is accepted; version 1 rows keep the default SubmissionId.
      if (!f[5].empty() && !IsSubmissionId(f[5])) return fail("bad submission id");
      r.SubmissionId = f[5];
    }
    rows.push_back(std::move(r));
  }
  // Empty text fails, but a header with no rows succeeds with zero rows.
  if (lineNo == 0) return fail("empty");
  return true;
}

}  // namespace pd::scores
