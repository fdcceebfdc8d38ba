/*
 * Builds the public high-score page as one HTML string and the same rows as JSON, and picks the
 * page's language. ChoosePageLanguage takes an explicit lang parameter first. Otherwise it reads
 * Accept-Language item by item through Trim, Weight and IsLanguage. RenderTablePage takes its
 * fixed texts from kTexts at the chosen language's index and its links from TabAddress. It passes
 * each stored name and country through HtmlEscape, while RenderTableJson passes them through
 * JsonString. Both number the rows from 1 in the order given and print each date as a UTC day.
 */
#include "table_page.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pd::scores {
namespace {

// The page's own texts, Russian first.
struct TPageTexts {
  const char* Lang;  // the html element's lang and the switch's parameter
  const char* Tabs[3];
  const char* Title;
  const char* TitleBest;
  const char* Subtitle;
  const char* Empty;
  const char* Player;
  const char* Country;
  const char* Score;
  const char* Date;
  const char* Footer;
  const char* OtherLanguage;  // the switch, in the language it leads to
};
// Indexed by int(TPageLanguage), so the entries must follow the enum's order: Russian is 0 and
// English is 1.
constexpr TPageTexts kTexts[PageLanguageCount] = {
    {"ru", {"Лёгкий", "Средний", "Трудный"}, "Грядочный Переполох", "лучшие результаты",
     "Лучшие результаты игроков со всего света", "Здесь пока нет ни одного результата. Станьте первым!", "Игрок",
     "Откуда", "Очки", "Дата", "Сто лучших. Для программ:", "English"},
    {"en", {"Easy", "Normal", "Hard"}, "Plot Defender", "best scores", "The best players from all over the world",
     "No scores here yet. Be the first!", "Player", "Country", "Score", "Date", "The top hundred. For programs:",
     "Русский"},
};

// The game's palette: sky, grass, soil, wood, straw, the outline brown and the farmer's red.
constexpr const char* kStyle = R"(
:root{--outline:#3a2a1a;--grass:#6cc24a;--grass-dark:#3f8f2e;--straw:#f2c14e;--wood:#c8894a;
--wood-dark:#8a5a2b;--red:#d94b3a;--soil:#5e3b1c}
*{box-sizing:border-box}
body{margin:0;min-height:100vh;font-family:"DejaVu Sans",Verdana,sans-serif;color:var(--outline);
background:linear-gradient(#8fd3ff,#e6f7ff 60%,#6cc24a 60%,#3f8f2e) fixed}
main{max-width:760px;margin:0 auto;padding:16px 12px 32px}
h1{margin:8px 0 2px;font-size:clamp(24px,6vw,40px);text-align:center;color:#fff;
text-shadow:2px 2px 0 var(--outline),-1px -1px 0 var(--outline),1px -1px 0 var(--outline),-1px 1px 0 var(--outline)}
.sub{margin:0 0 6px;text-align:center;font-weight:bold;color:var(--soil)}
.lang{margin:0 0 10px;text-align:right}
.lang a{color:var(--outline);font-weight:bold}
nav{display:flex;gap:6px}
nav a{flex:1;padding:10px 4px;text-align:center;text-decoration:none;font-weight:bold;
color:var(--outline);background:var(--wood);border:2px solid var(--outline);border-bottom:none;
border-radius:12px 12px 0 0}
nav a.on{background:var(--straw)}
nav a:hover{background:#f7d680}
.board{background:#fff8e1;border:2px solid var(--outline);border-radius:0 0 12px 12px;
box-shadow:4px 4px 0 rgba(58,42,26,.35);overflow:hidden}
table{width:100%;border-collapse:collapse;table-layout:fixed}
th,td{padding:8px 10px;text-align:left;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
th{background:var(--wood-dark);color:#fff}
tr:nth-child(even) td{background:#fbe9c0}
td.rank,th.rank{width:3.2em;text-align:right}
td.score,th.score{width:7.5em;text-align:right;font-weight:bold}
td.date,th.date{width:7.2em}
td.date{color:#7a6a55}
th.country{width:28%}
tbody tr:nth-child(-n+3) td.rank{color:var(--red);font-weight:bold}
.empty{padding:24px;text-align:center}
footer{margin-top:14px;text-align:center;font-size:13px;color:#fff;text-shadow:1px 1px 0 var(--outline)}
@media (max-width:520px){td.date,th.date{display:none}th.country{width:30%}th,td{padding:7px 6px}
td.score,th.score{width:6.2em}}
)";

std::string TabAddress(int difficulty) {
  // The ampersands are written as &amp; because this address is only placed inside href
  // attributes. For difficulty 1 it is /cgi/version.pl?prg=PlotDefender&amp;show&amp;type=1.
  return "/cgi/version.pl?prg=PlotDefender&amp;show&amp;type=" + std::to_string(difficulty);
}
std::string TabAddress(int difficulty, TPageLanguage language) {
  return TabAddress(difficulty) + "&amp;lang=" + kTexts[int(language)].Lang;
}

// Only spaces and tabs are removed.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only ASCII capitals change; every other byte, UTF-8 ones included, is returned as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether a language range ("en", "en-GB", "EN_us") is of the primary language `code`.
bool IsLanguage(std::string_view range, std::string_view code) {
  // Only range is lowered, so code must already be lowercase. "EN_us" against "en" matches. "eng"
  // fails on 'g', and "e" fails on length.
  if (range.size() < code.size()) return false;
  for (size_t i = 0; i < code.size(); ++i)
    if (Lower(range[i]) != code[i]) return false;
  return range.size() == code.size() || range[code.size()] == '-' || range[code.size()] == '_';
}

// The weight of a range's parameters: "q=0.5" -> 0.5; 1 without one; -1 when it is not a number
// from 0 to 1 (the range is then ignored).
double Weight(std::string_view parameters) {
  // Only the first q parameter counts, wherever it stands. "level=1; q=0.3" gives 0.3, and "q=1.5"
  // or "q=abc" give -1. A bare "q=" is skipped because its size is 2.
  while (!parameters.empty()) {
    const size_t semi = parameters.find(';');
    std::string_view p = Trim(parameters.substr(0, semi));
    if (p.size() > 2 && Lower(p[0]) == 'q' && p[1] == '=') {
      const std::string value(p.substr(2));
      char* end = nullptr;
      const double q = std::strtod(value.c_str(), &end);
      // The whole value must parse: "0.5x" stops strtod early and gives -1.
      return end == value.c_str() + value.size() && q >= 0 && q <= 1 ? q : -1;
    }
    if (semi == std::string_view::npos) break;
    parameters.remove_prefix(semi + 1);
  }
  return 1;
}

// Digits grouped in threes with a narrow no-break space: 1 234 567.
std::string GroupDigits(int64_t v) {
  // A narrow space goes before position i whenever the digits from i onward number a multiple of
  // three. For 1234567 (seven digits) that is before i=1 and i=4.
  const std::string d = std::to_string(v);
  std::string out;
  for (size_t i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0) out += "\u202F";
    out += d[i];
  }
  return out;
}

std::string IsoDate(int64_t unixSeconds) {
  const std::time_t t = std::time_t(unixSeconds);
  std::tm tm{};
  // gmtime_r reads the time as UTC, so the date does not depend on the server's time zone. The
  // buffer holds the ten characters of a four-digit-year date plus the NUL.
  gmtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

}  // namespace

// Works byte by byte. UTF-8 sequences pass unchanged, since none of their bytes is one of these
// five ASCII characters.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      // Angle brackets and ampersands too, so the JSON is safe even inside a script element.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

bool IsPageLanguage(std::string_view langParameter) { return langParameter == "ru" || langParameter == "en"; }

// Example: "de-DE,de;q=0.9" names neither page language, so the page is English. "de,en;q=0.2" is
// also English, because en has a positive weight. "*" alone, or an empty header, gives Russian.
TPageLanguage ChoosePageLanguage(std::string_view langParameter, std::string_view acceptLanguage) {
  if (langParameter == "ru") return TPageLanguage::Russian;
  if (langParameter == "en") return TPageLanguage::English;
  double best = 0;
  bool other = false;
  TPageLanguage chosen = TPageLanguage::Russian;
  while (!acceptLanguage.empty()) {
    const size_t comma = acceptLanguage.find(',');
    const std::string_view item = acceptLanguage.substr(0, comma);
    const size_t semi = item.find(';');
    const std::string_view range = Trim(item.substr(0, semi));
    const double q = semi == std::string_view::npos ? 1 : Weight(item.substr(semi + 1));
    // A weight of 0 refuses a language, and -1 marks an unreadable weight. Both are skipped, as
    // are empty items such as the one between ",,".
    if (q > 0 && !range.empty()) {
      // The comparison is strict, so on equal weights the earlier language stays:
      // "ru;q=0.5,en;q=0.5" gives Russian.
      if ((IsLanguage(range, "ru") || IsLanguage(range, "en")) && q > best) {
        best = q;
        chosen = IsLanguage(range, "ru") ? TPageLanguage::Russian : TPageLanguage::English;
      } else if (range != "*" && !IsLanguage(range, "ru") && !IsLanguage(range, "en")) {
        other = true;
      }
    }
    if (comma == std::string_view::npos) break;
    acceptLanguage.remove_prefix(comma + 1);
  }
  if (best > 0) return chosen;
  return other ? TPageLanguage::English : TPageLanguage::Russian;
}

std::string RenderTablePage(int difficulty, const std::vector<TScoreRow>& rows, TPageLanguage language, bool chosen) {
  // difficulty indexes t.Tabs, so it must be 0, 1 or 2.
  const TPageTexts& t = kTexts[int(language)];
  const TPageLanguage otherLanguage = language == TPageLanguage::Russian ? TPageLanguage::English : TPageLanguage::Russian;
  std::string h;
  h.reserve(2048 + rows.size() * 200);
  h += "<!DOCTYPE html>\n<html lang=\"";
  h += t.Lang;
  h += "\"><head><meta charset=\"utf-8\">"
       "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>";
  h += std::string(t.Title) + " — " + t.TitleBest + ": " + t.Tabs[difficulty];
  h += "</title><style>";
  h += kStyle;
  h += "</style></head><body><main><h1>";
  h += t.Title;
  h += "</h1><p class=\"sub\">";
  h += t.Subtitle;
  // The switch always carries lang= for the other language, so following it fixes the choice. The
  // next page is then rendered with chosen set.
  h += "</p><p class=\"lang\"><a href=\"" + TabAddress(difficulty, otherLanguage) + "\" hreflang=\"" +
       kTexts[int(otherLanguage)].Lang + "\" lang=\"" + kTexts[int(otherLanguage)].Lang + "\">" + t.OtherLanguage +
       "</a></p><nav>";
  for (int d = 0; d < 3; ++d) {
    // Without an explicit choice, the tabs carry no lang, so Accept-Language decides again on each
    // tab.
    h += "<a href=\"" + (chosen ? TabAddress(d, language) : TabAddress(d)) + "\"";
    if (d == difficulty) h += " class=\"on\" aria-current=\"page\"";
    h += ">";
    h += t.Tabs[d];
    h += "</a>";
  }
  h += "</nav><div class=\"board\">";
  // An empty list shows the invitation text instead of an empty table.
  if (rows.empty()) {
    h += std::string("<p class=\"empty\">") + t.Empty + "</p>";
  } else {
    h += std::string("<table><thead><tr><th class=\"rank\">#</th><th class=\"name\">") + t.Player +
         "</th><th class=\"country\">" + t.Country + "</th><th class=\"score\">" + t.Score +
         "</th><th class=\"date\">" + t.Date + "</th></tr></thead><tbody>";
    int rank = 0;
    for (const TScoreRow& r : rows) {
      // Ranks count from 1 in the given order. The stylesheet colours the first three in red.
      h += "<tr><td class=\"rank\">" + std::to_string(++rank) + "</td><td class=\"name\">";
      h += HtmlEscape(r.Name);
      h += "</td><td class=\"country\">";
      h += HtmlEscape(r.Country);
      h += "</td><td class=\"score\">" + GroupDigits(r.Score) + "</td><td class=\"date\">";
      h += IsoDate(r.CreatedAt) + "</td></tr>";
    }
    h += "</tbody></table>";
  }
  h += std::string("</div><footer>") + t.Footer + " <code>/api/scores?type=" +
       std::to_string(difficulty) + "</code></footer></main></body></html>\n";
  return h;
}

std::string RenderTableJson(int difficulty, const std::vector<TScoreRow>& rows) {
  // rank doubles as the count of entries written so far, so a comma goes before every entry but
  // the first.
  std::string j = "{\"difficulty\":" + std::to_string(difficulty) + ",\"scores\":[";
  int rank = 0;
  for (const TScoreRow& r : rows) {
    if (rank > 0) j += ',';
    j += "{\"rank\":" + std::to_string(++rank) + ",\"name\":" + JsonString(r.Name) +
         ",\"country\":" + JsonString(r.Country) + ",\"score\":" + std::to_string(r.Score) +
         ",\"date\":\"" + IsoDate(r.CreatedAt) + "\"}";
  }
  return j + "]}\n";
}

}  // namespace pd::scores
