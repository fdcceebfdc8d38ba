/*
 * Compiles a line-based level source into a TCompiledLevel and stops at the first error, which
 * Fail formats as "FILE:LINE: reason" from the current LineNo. Outside a grid, Run strips each
 * line's '#' comment and sends it to Statement by its first word. After "grid", every line is kept
 * raw as a row until a line reading "end", when FinishGrid turns the rows into tile blocks using
 * the legend defined so far. When the text ends, Run requires the clouds and active parameters,
 * exactly one player and a background. Each map entry also records its source line.
 */
#include "pdc/levels/level_source.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "pdc/levels/art_sizes.h"
#include "platform/text_util.h"

namespace pdc {
namespace {

// Grid cells and legend images are measured in 16 px units.
constexpr int Cell = 16;
constexpr int DefaultTileZ = 0, DefaultDecoZ = -10, DefaultFruitZ = 5, DefaultMonsterZ = 10, DefaultPlayerZ = 20;
// Map parameter slots: 0 holds the active monster count and 2 the clouds image, so at least three
// slots must exist.
constexpr int ParamActive = 0, ParamClouds = 2, RequiredParams = 3;
constexpr int FlagChase = 32, FlagClimb = 64, FlagAlways = 128;
constexpr int MaxKind = 9;

// What a grid character stands for. Z starts at its kind's default, and Line is where the
// character was defined.
struct TLegend {
  int Kind = 0;
  std::string Image;
  int Z = 0;
  int Line = 0;
};

class TCompiler {
 public:
  TCompiler(const std::string& file, const TArtSizes& art, TCompiledLevel& level)
      : File(file), Art(art), Level(level) {}

  bool Run(const std::string& text, std::string& error);

 private:
  bool Fail(const std::string& why) {
    Error = File + ":" + std::to_string(LineNo) + ": " + why;
    return false;
  }
  bool Statement(const std::string& verb, std::istringstream& words, const std::string& rest);
  bool GridRow(const std::string& row);
  bool FinishGrid();
  bool Int(const std::string& word, int& v, const char* what);
  bool Point(const std::string& word, int& x, int& y, const char* what);
  bool Size(const std::string& image, TArtSize& size);
  // Optional "z N" at the end of a statement.
  bool OptionalZ(std::istringstream& words, int& z);
  bool MonsterKind(const std::string& word, int& kind);
  bool Expect(std::istringstream& words, const char* keyword);
  void SetParam(int index, const std::string& value);

  std::string File;
  const TArtSizes& Art;
  TCompiledLevel& Level;
  std::string Error;
  // The current source line, which Fail reports. FinishGrid moves it to the offending row and
  // restores it afterward.
  int LineNo = 0;
  std::map<char, TLegend> Legend;
  // While set, Run hands each line to GridRow instead of Statement.
  bool InGrid = false;
  int GridX = 0, GridY = 0;
  // Rows and RowLines stay parallel: row r came from source line RowLines[r].
  std::vector<std::string> Rows;
  std::vector<int> RowLines;
  // Counted so Run can require exactly one player statement.
  int Players = 0;
};

bool TCompiler::Int(const std::string& word, int& v, const char* what) {
  // from_chars must consume the whole word. "12x" and "" fail, as do a leading "+" and values out
  // of int range, all reported as not a whole number.
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || ptr != word.data() + word.size())
    return Fail(std::string(what) + " \"" + word + "\" is not a whole number");
  return true;
}

bool TCompiler::Point(const std::string& word, int& x, int& y, const char* what) {
  // Splits at the first comma, so "3,4,5" fails when "4,5" is parsed as Y.
  const size_t comma = word.find(',');
  if (comma == std::string::npos) return Fail(std::string(what) + " \"" + word + "\" is not X,Y");
  return Int(word.substr(0, comma), x, what) && Int(word.substr(comma + 1), y, what);
}

bool TCompiler::Size(const std::string& image, TArtSize& size) {
  auto found = Art.Find(image);
  if (!found) return Fail("no picture \"" + image + "\" in content/art to take its size from");
  size = *found;
  return true;
}

bool TCompiler::Expect(std::istringstream& words, const char* keyword) {
  std::string w;
  if (!(words >> w) || w != keyword) return Fail(std::string("expected \"") + keyword + "\"");
  return true;
}

bool TCompiler::OptionalZ(std::istringstream& words, int& z) {
  std::string w;
  // If no word is left, the default z stays. Otherwise exactly "z N" must end the statement.
  if (!(words >> w)) return true;
  if (w != "z") return Fail("unexpected \"" + w + "\" (only \"z N\" may follow)");
  if (!(words >> w)) return Fail("\"z\" needs a number");
  if (!Int(w, z, "z")) return false;
  if (words >> w) return Fail("unexpected \"" + w + "\" at the end");
  return true;
}

bool TCompiler::MonsterKind(const std::string& word, int& kind) {
  // The kind is the text before the first '+'. A leading 'e' is dropped only from two-character
  // bases, so "e3" and "3" both give 3, but "e10" fails as a number.
  std::string base = word.substr(0, word.find('+'));
  if (base.size() == 2 && base[0] == 'e') base = base.substr(1);
  int k = 0;
  if (!Int(base, k, "monster kind")) return false;
  if (k < 1 || k > 6) return Fail("monster kind " + std::to_string(k) + " is not one of e1..e6");
  kind = k;
  // Each '+' opens a flag that runs to the next '+' or the end. "e2+chase+climb" yields 2 | 32 |
  // 64 = 98, and a trailing "+" gives an empty, unknown flag.
  for (size_t at = word.find('+'); at != std::string::npos; at = word.find('+', at + 1)) {
    const std::string flag = word.substr(at + 1, word.find('+', at + 1) - at - 1);
    if (flag == "chase") kind |= FlagChase;
    else if (flag == "climb") kind |= FlagClimb;
    else if (flag == "always") kind |= FlagAlways;
    else return Fail("unknown monster flag \"" + flag + "\" (chase, climb, always)");
  }
  return true;
}

void TCompiler::SetParam(int index, const std::string& value) {
  // Growing the list fills skipped slots with empty strings. ParamsLine follows the latest
  // parameter set, and the checker reports level-wide problems there.
  if (Level.Map.Params.size() <= size_t(index)) Level.Map.Params.resize(size_t(index) + 1);
  Level.Map.Params[size_t(index)] = value;
  Level.ParamsLine = LineNo;
}

bool TCompiler::Run(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    ++LineNo;
    // Drops the carriage return of CRLF line endings so verbs and "end" compare equal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (InGrid) {
      // Only leading blanks are trimmed, and only for the "end" test. Rows are stored untrimmed,
      // keeping their columns, and '#' is not stripped inside a grid.
      std::string trimmed = line;
      trimmed.erase(0, trimmed.find_first_not_of(" \t"));
      if (trimmed == "end") {
        InGrid = false;
        if (!FinishGrid()) break;
        continue;
      }
      if (!GridRow(line)) break;
      continue;
    }
    const std::string content = line.substr(0, line.find('#'));
    std::istringstream words(content);
    std::string verb;
    if (!(words >> verb)) continue;
    std::string rest;
    // rest is everything after the verb with leading blanks removed. It is kept whole for "title"
    // and also handed to Statement as a word stream.
    std::getline(words >> std::ws, rest);
    std::istringstream args(rest);
    if (!Statement(verb, args, rest)) break;
  }
  // These final checks run only when no line failed, so the first error stays the one reported.
  if (Error.empty() && InGrid) Fail("the grid has no \"end\"");
  if (Error.empty()) {
    if (Level.Map.Params.size() < size_t(RequiredParams) || Level.Map.Params[ParamClouds].empty()) {
      LineNo = Level.ParamsLine;
      Fail("the level has no \"clouds IMAGE\" line (map parameter 2)");
    } else if (Level.Map.Params[ParamActive].empty()) {
      Fail("the level has no \"active N\" line (map parameter 0)");
    } else if (Players != 1) {
      Fail("the level needs exactly one \"player\" line, it has " + std::to_string(Players));
    } else if (Level.Map.Background.empty()) {
      Fail("the level has no \"background IMAGE\" line");
    }
  }
  error = Error;
  return Error.empty();
}

bool TCompiler::Statement(const std::string& verb, std::istringstream& words, const std::string& rest) {
  TMapData& map = Level.Map;
  std::string a, b, c;
  if (verb == "title") {
    map.Title = pd::Utf8ToCp1251(rest);
    return true;
  }
  if (verb == "background") {
    if (!(words >> map.Background)) return Fail("\"background\" needs an image name");
    return true;
  }
  if (verb == "clouds") {
    if (!(words >> a)) return Fail("\"clouds\" needs an image name");
    SetParam(ParamClouds, a);
    return true;
  }
  if (verb == "active") {
    int n = 0;
    // When Int has already failed, its own message is kept. The generic message is used only when
    // the word was missing, and the same pattern recurs below.
    if (!(words >> a) || !Int(a, n, "active monsters")) return Error.empty() ? Fail("\"active\" needs a number") : false;
    if (n < 1) return Fail("at least one monster must be active at a time");
    SetParam(ParamActive, std::to_string(n));
    return true;
  }
  if (verb == "param") {
    int index = 0;
    if (!(words >> a) || !Int(a, index, "parameter index")) return Error.empty() ? Fail("\"param\" needs an index") : false;
    if (index < 0 || index > 31) return Fail("parameter index out of 0..31");
    // The value is the rest of the line and may be empty.
    std::getline(words >> std::ws, b);
    SetParam(index, b);
    return true;
  }
  if (verb == "size") {
    if (!(words >> a >> b)) return Fail("\"size\" needs width and height");
    return Int(a, map.Width, "width") && Int(b, map.Height, "height");
  }
  if (verb == "legend") {
    TLegend entry;
    entry.Line = LineNo;
    if (!(words >> a >> b >> entry.Image)) return Fail("\"legend\" needs a character, a kind and an image");
    // '.' marks an empty cell and '#' starts a comment, so neither can name a tile.
    if (a.size() != 1 || a[0] == '.' || a[0] == '#') return Fail("a legend character is one character, not . or #");
    if (!Int(b, entry.Kind, "tile kind")) return false;
    if (entry.Kind < 0 || entry.Kind > MaxKind) return Fail("tile kind must be 0..9");
    // Kind 0 defaults to z -10 and every other kind to 0, before any "z N".
    entry.Z = entry.Kind == 0 ? DefaultDecoZ : DefaultTileZ;
    if (!OptionalZ(words, entry.Z)) return false;
    TArtSize size;
    if (!Size(entry.Image, size)) return false;
    // Only images made of whole cells can come from a grid, so a 40x16 picture is rejected here.
    if (size.Width % Cell || size.Height % Cell)
      return Fail("\"" + entry.Image + "\" is " + std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                  ", not a whole number of 16 px cells; place it with a \"tile\" line");
    // A character defined again replaces its earlier entry for any grid that ends later.
    Legend[a[0]] = entry;
    return true;
  }
  if (verb == "grid") {
    if (!(words >> a >> b)) return Fail("\"grid\" needs the origin X Y");
    if (!Int(a, GridX, "grid x") || !Int(b, GridY, "grid y")) return false;
    InGrid = true;
    // A new grid starts with no rows, even after an earlier grid.
    Rows.clear();
    RowLines.clear();
    return true;
  }
  if (verb == "tile" || verb == "deco") {
    TMapBlock block;
    std::string image;
    int x = 0, y = 0;
    if (verb == "tile") {
      if (!(words >> a >> image)) return Fail("\"tile\" needs a kind and an image");
      if (!Int(a, block.Kind, "tile kind")) return false;
      if (block.Kind < 0 || block.Kind > MaxKind) return Fail("tile kind must be 0..9");
    } else if (!(words >> image)) {
      return Fail("\"deco\" needs an image");
    }
    if (!Expect(words, "at") || !(words >> c)) return Error.empty() ? Fail("expected \"at X,Y\"") : false;
    if (!Point(c, x, y, "position")) return false;
    block.Z = block.Kind == 0 ? DefaultDecoZ : DefaultTileZ;
    if (!OptionalZ(words, block.Z)) return false;
    block.Image = image;
    block.X = x;
    block.Y = y;
    if (verb == "deco") {  // decorations stand on the line given
      TArtSize size;
      if (!Size(image, size)) return false;
      // For a 32 px high image written at y 200, the block's top is 168.
      block.Y = y - size.Height;
    }
    map.Blocks.push_back(block);
    Level.BlockLines.push_back(LineNo);
    return true;
  }
  if (verb == "fruit") {
    TMapFruit fruit;
    int x = 0, y = 0;
    if (!(words >> a) || !Int(a, fruit.Kind, "fruit kind")) return Error.empty() ? Fail("\"fruit\" needs a kind") : false;
    if (fruit.Kind < 1 || fruit.Kind > 4) return Fail("fruit kind must be 1..4");
    if (!Expect(words, "at") || !(words >> c)) return Error.empty() ? Fail("expected \"at X,Y\"") : false;
    if (!Point(c, x, y, "position")) return false;
    fruit.Z = DefaultFruitZ;
    if (!OptionalZ(words, fruit.Z)) return false;
    TArtSize size;
    if (!Size("Fruit" + std::to_string(fruit.Kind), size)) return false;
    fruit.X = x;
    fruit.Y = y - size.Height;  // resting on the line given
    map.Fruits.push_back(fruit);
    Level.FruitLines.push_back(LineNo);
    return true;
  }
  if (verb == "player") {
    TMapWalker start;
    int x = 0, feet = 0;
    if (!Expect(words, "at") || !(words >> c)) return Error.empty() ? Fail("expected \"at X,FEET\"") : false;
    if (!Point(c, x, feet, "position")) return false;
    if (!Expect(words, "facing") || !(words >> b)) return Error.empty() ? Fail("expected \"facing left|right\"") : false;
    if (b != "left" && b != "right") return Fail("facing must be left or right");
    start.Kind = PlayerEntryKind;
    // Facing left is stored as step -1 and right as 1, and the checker picks the left-facing body
    // from a negative step.
    start.Step = b == "left" ? -1 : 1;
    start.Z = DefaultPlayerZ;
    if (!OptionalZ(words, start.Z)) return false;
    start.X = x;
    // Feet written at 400 give a top Y of 400 + 2 - 61 = 341.
    start.Y = feet + 2 - TPlayerBody::FeetLine;  // walkers sink 2 px into what they stand on
    map.Walkers.push_back(start);
    Level.WalkerLines.push_back(LineNo);
    ++Players;
    return true;
  }
  if (verb == "gap") {
    TDeclaredGap gap;
    gap.Line = LineNo;
    if (!(words >> a >> b) || !Int(a, gap.From, "gap start") || !Int(b, gap.To, "gap end"))
      return Error.empty() ? Fail("\"gap\" needs FROM TO") : false;
    if (gap.To <= gap.From) return Fail("a gap ends to the right of where it starts");
    Level.Gaps.push_back(gap);
    return true;
  }
  if (verb == "monster") {
    TMapWalker m;
    int x = 0, feet = 0;
    if (!(words >> a) || !MonsterKind(a, m.Kind)) return Error.empty() ? Fail("\"monster\" needs a kind") : false;
    // Step is only parsed here; CheckLevel rejects anything but 1 or -1.
    if (!Expect(words, "step") || !(words >> b) || !Int(b, m.Step, "step"))
      return Error.empty() ? Fail("expected \"step N\"") : false;
    if (!Expect(words, "at") || !(words >> c) || !Point(c, x, feet, "position"))
      return Error.empty() ? Fail("expected \"at X,FEET\"") : false;
    TArtSize body;
    // The height of the kind's "_go" picture places the body. Feet 400 with a 30 px picture give Y
    // 372, and each waypoint is shifted the same way.
    if (!Size("e" + std::to_string(m.Kind & 15) + "_go", body)) return false;
    m.X = x;
    m.Y = feet + 2 - body.Height;
    m.Z = DefaultMonsterZ;
    std::string w;
    // z may come before path, but path takes every remaining word as a waypoint, so a z written
    // after it fails as a waypoint.
    while (words >> w) {
      if (w == "z") {
        if (!(words >> w) || !Int(w, m.Z, "z")) return Error.empty() ? Fail("\"z\" needs a number") : false;
      } else if (w == "path") {
        while (words >> w) {
          int px = 0, pfeet = 0;
          if (!Point(w, px, pfeet, "waypoint")) return false;
          m.Points.push_back({px, pfeet + 2 - body.Height});
        }
      } else {
        return Fail("unexpected \"" + w + "\" (z N, path X,FEET ...)");
      }
    }
    if (m.Points.size() > 255) return Fail("a path has at most 255 waypoints");
    map.Walkers.push_back(m);
    Level.WalkerLines.push_back(LineNo);
    return true;
  }
  return Fail("unknown statement \"" + verb + "\"");
}

bool TCompiler::GridRow(const std::string& row) {
  // Rows are only collected here; all checks wait for FinishGrid. The legend it uses can only come
  // from statements before the grid, since lines inside it are rows.
  Rows.push_back(row);
  RowLines.push_back(LineNo);
  return true;
}

bool TCompiler::FinishGrid() {
  const int endLine = LineNo;
  // covered marks cells already taken by a multi-cell tile, so they are not read again as the
  // top-left of another tile.
  std::vector<std::vector<bool>> covered(Rows.size());
  for (size_t r = 0; r < Rows.size(); ++r) covered[r].assign(Rows[r].size(), false);
  // Columns past a short row's end read as '.', so a tile cannot stretch beyond its row's text.
  auto at = [&](size_t r, size_t c) { return c < Rows[r].size() ? Rows[r][c] : '.'; };
  for (size_t r = 0; r < Rows.size(); ++r) {
    for (size_t c = 0; c < Rows[r].size(); ++c) {
      const char ch = Rows[r][c];
      // Scanning rows top to bottom and left to right, the first uncovered cell of a character is
      // the top-left of its tile.
      if (ch == '.' || ch == ' ' || covered[r][c]) continue;
      LineNo = RowLines[r];
      auto entry = Legend.find(ch);
      if (entry == Legend.end()) return Fail(std::string("'") + ch + "' in column " + std::to_string(c + 1) + " has no legend");
      TArtSize size;
      if (!Size(entry->second.Image, size)) return false;
      // Image size in cells: with a 32x16 picture for 'B', "BBBB" gives two tiles at columns 1 and
      // 3. "BBB" fails, because the third B needs a fourth cell.
      const size_t w = size_t(size.Width / Cell), h = size_t(size.Height / Cell);
      for (size_t dr = 0; dr < h; ++dr)
        for (size_t dc = 0; dc < w; ++dc) {
          const size_t rr = r + dr, cc = c + dc;
          if (rr >= Rows.size() || at(rr, cc) != ch || covered[rr][cc]) {
            // Errors point to the row of the bad cell, or to the last row when the tile runs below
            // the grid.
            LineNo = RowLines[std::min(rr, Rows.size() - 1)];
            return Fail(std::string("the '") + ch + "' tile at column " + std::to_string(c + 1) + " needs " +
                        std::to_string(w) + "x" + std::to_string(h) + " cells of '" + ch + "'");
          }
          covered[rr][cc] = true;
        }
      TMapBlock block;
      // Cell (r, c) sits at the grid origin plus 16 px per row and per column.
      block.X = GridX + int(c) * Cell;
      block.Y = GridY + int(r) * Cell;
      block.Z = entry->second.Z;
      block.Kind = entry->second.Kind;
      block.Image = entry->second.Image;
      Level.Map.Blocks.push_back(block);
      Level.BlockLines.push_back(RowLines[r]);
    }
  }
  // Restores the "end" line for any error reported after the grid.
  LineNo = endLine;
  return true;
}

}  // namespace

bool CompileLevelSource(const std::string& text, const std::string& file, const TArtSizes& art,
                        TCompiledLevel& level, std::string& error) {
  // The level is reset first, so after a failure it holds only what was added before the error.
  level = TCompiledLevel{};
  level.File = file;
  TCompiler compiler(file, art, level);
  return compiler.Run(text, error);
}

}  // namespace pdc
