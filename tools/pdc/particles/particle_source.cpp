/*
 * Compiles a particle effect source made of "Key = values" lines into a pd::TParticleRecord and
 * then its encoded block. Each line loses its comment, is matched against the Keys table, is
 * checked for repeats and is handed to Apply. Apply parses the values by the key's TKind and
 * stores them in record fields. After the last line every required key must have appeared, and
 * CheckSense rejects values no effect should have. CompileParticleFolder runs this compile over
 * each .txt file of a folder.
 */
#include "pdc/particles/particle_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

#include "pdc/text/text_lines.h"
#include "platform/blend.h"

namespace pdc {
namespace {

// The patterns of the shared "particles" sheet, in sheet order.
constexpr std::string_view PatternNames[] = {"dot", "star", "spark", "ring",
                                             "flame", "smoke", "heart", "glow"};

enum class TKind { Frames, Blend, Int, Float, Pair, Triple, Degrees, DegreeTriple, Colors, Flag };

struct TKey {
  std::string_view Name;
  TKind Kind;
  bool Required;
};

// Keys are matched by exact, case-sensitive name. Entries marked false may be left out. This order
// is the order in which missing required keys are reported.
constexpr TKey Keys[] = {
    {"Frames", TKind::Frames, true},        {"Blend", TKind::Blend, true},
    {"EmitRate", TKind::Int, true},         {"EmitDuration", TKind::Float, true},
    {"Life", TKind::Pair, true},            {"Direction", TKind::Degrees, true},
    {"Spread", TKind::Degrees, true},       {"RelativeDirection", TKind::Flag, false},
    {"Speed", TKind::Pair, true},           {"Gravity", TKind::Pair, false},
    {"Radial", TKind::Pair, false},         {"Tangent", TKind::Pair, false},
    {"Scale", TKind::Triple, true},         {"ScaleVar", TKind::Float, false},
    {"Spin", TKind::DegreeTriple, false},   {"SpinVar", TKind::Float, false},
    {"Color", TKind::Colors, true},         {"ColorVar", TKind::Float, false},
    {"AlphaVar", TKind::Float, false},      {"MidPoint", TKind::Float, true},
    {"ReverseDraw", TKind::Flag, false},
};

// Only a whole word that parses as a finite float within pd::ParticleValueLimit either way is
// accepted; "1.5x" or "inf" gives nullopt.
std::optional<float> Number(std::string_view w) {
  float f = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), f);
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(f)) return std::nullopt;
  if (std::fabs(f) > pd::ParticleValueLimit) return std::nullopt;
  return f;
}

// Whole-word int32 parse; trailing characters or a value outside int32 give nullopt.
std::optional<int32_t> Integer(std::string_view w) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  return v;
}

// A pattern name gives its index in PatternNames ("ring" is 3). Anything else is read as a plain
// integer, which CheckSense later limits to the sheet.
std::optional<int32_t> Pattern(std::string_view w) {
  for (size_t i = 0; i < std::size(PatternNames); ++i)
    if (PatternNames[i] == w) return int32_t(i);
  return Integer(w);
}

std::optional<uint32_t> Color(std::string_view w) {
  // Exactly '#' plus eight hex digits, read as one uint32 with the first pair in the top byte;
  // "#FF00" or "#GG000000" fail.
  if (w.size() != 9 || w[0] != '#') return std::nullopt;
  uint32_t v = 0;
  auto [end, ec] = std::from_chars(w.data() + 1, w.data() + w.size(), v, 16);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  return v;
}

// A comment runs from a '#' that starts the line or is followed by a blank or the line's end;
// "#" followed by hex digits is a colour.
size_t CommentStart(std::string_view line) {
  // A line whose first nonblank character is '#' is wholly a comment. Otherwise, in "Speed = 10 #
  // fast" the comment starts at "# ", while "Color = #FF000000 ..." keeps its colours.
  const std::string_view body = Trim(line);
  if (!body.empty() && body.front() == '#') return 0;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r'))
      return i;
  return line.size();
}

// Computed in double before narrowing; 90 degrees gives about 1.5708.
float Radians(float degrees) { return float(double(degrees) * std::numbers::pi / 180.0); }

// Applies one key's values to the record; false with the reason in error.
bool Apply(const TKey& key, const std::vector<std::string_view>& v, pd::TParticleRecord& r,
           std::string& error) {
  auto count = [&](size_t lo, size_t hi) {
    if (v.size() >= lo && v.size() <= hi) return true;
    error = std::string(key.Name) + " takes " + std::to_string(lo) +
            (hi > lo ? " to " + std::to_string(hi) : std::string()) + " value(s)";
    return false;
  };
  // Reads n numbers into out, reusing the last given value when fewer are present, so "Life = 2"
  // fills both bounds with 2. Callers run count first, so v is never empty here.
  auto numbers = [&](size_t n, float* out) {
    for (size_t i = 0; i < n; ++i) {
      auto f = Number(v[std::min(i, v.size() - 1)]);
      if (!f) {
        error = std::string(key.Name) + ": not a number within +-1e6: " +
                std::string(v[std::min(i, v.size() - 1)]);
        return false;
      }
      out[i] = *f;
    }
    return true;
  };
  float f[3];
  switch (key.Kind) {
    case TKind::Frames: {
      if (!count(1, 2)) return false;
      auto first = Pattern(v[0]);
      // A single pattern leaves FrameLast at -1. Only the first must be non-negative here;
      // CheckSense later caps both ends at 7.
      auto last = v.size() > 1 ? Pattern(v[1]) : std::optional<int32_t>(-1);
      if (!first || !last || *first < 0) {
        error = "Frames: a pattern name (dot star spark ring flame smoke heart glow) or number";
        return false;
      }
      r.FrameFirst = *first;
      r.FrameLast = *last;
      return true;
    }
    case TKind::Blend: {
      if (!count(1, 1)) return false;
      if (v[0] == "blend") r.BlendMode = int32_t(pd::fxBlend);
      else if (v[0] == "add") r.BlendMode = int32_t(pd::fxAdd);
      else if (v[0] == "opaque") r.BlendMode = int32_t(pd::fxNone);
      else if (auto code = Integer(v[0])) r.BlendMode = *code;
      else {
        error = "Blend: blend, add, opaque or a blend code";
        return false;
      }
      return true;
    }
    case TKind::Int: {
      if (!count(1, 1)) return false;
      auto n = Integer(v[0]);
      if (!n || *n < 0) {
        error = std::string(key.Name) + ": a whole number not below 0";
        return false;
      }
      r.EmitRate = *n;
      return true;
    }
    case TKind::Flag:
      if (!count(1, 1)) return false;
      if (v[0] != "yes" && v[0] != "no") {
        error = std::string(key.Name) + ": yes or no";
        return false;
      }
      (key.Name == "ReverseDraw" ? r.ReverseDraw : r.RelativeDirection) = v[0] == "yes" ? 1 : 0;
      return true;
    case TKind::Colors: {
      if (!count(3, 3)) return false;
      uint32_t* out[3] = {&r.ColorStart, &r.ColorMid, &r.ColorEnd};
      for (size_t i = 0; i < 3; ++i) {
        auto c = Color(v[i]);
        if (!c) {
          error = "Color: three colours #AARRGGBB (start, middle, end)";
          return false;
        }
        *out[i] = *c;
      }
      return true;
    }
    case TKind::Float:
    case TKind::Degrees: {
      if (!count(1, 1) || !numbers(1, f)) return false;
      // Direction and Spread are stored in radians; the other keys here keep the number as
      // written.
      const float value = key.Kind == TKind::Degrees ? Radians(f[0]) : f[0];
      // Maps each Float and Degrees key to its record field. Every such key in Keys is listed, so
      // at() below finds it.
      static const std::map<std::string_view, float pd::TParticleRecord::*> fields = {
          {"EmitDuration", &pd::TParticleRecord::EmitDuration},
          {"Direction", &pd::TParticleRecord::Direction},
          {"Spread", &pd::TParticleRecord::Spread},
          {"ScaleVar", &pd::TParticleRecord::ScaleVar},
          {"SpinVar", &pd::TParticleRecord::SpinVar},
          {"ColorVar", &pd::TParticleRecord::ColorVar},
          {"AlphaVar", &pd::TParticleRecord::AlphaVar},
          {"MidPoint", &pd::TParticleRecord::MidPoint}};
      r.*fields.at(key.Name) = value;
      return true;
    }
    case TKind::Pair: {
      // One value sets both bounds.
      if (!count(1, 2) || !numbers(2, f)) return false;
      // Each Pair key has a lower and an upper field; one given value lands in both.
      static const std::map<std::string_view, std::pair<float pd::TParticleRecord::*, float pd::TParticleRecord::*>>
          pairs = {{"Life", {&pd::TParticleRecord::Life1, &pd::TParticleRecord::Life2}},
                   {"Speed", {&pd::TParticleRecord::Speed1, &pd::TParticleRecord::Speed2}},
                   {"Gravity", {&pd::TParticleRecord::Gravity1, &pd::TParticleRecord::Gravity2}},
                   {"Radial", {&pd::TParticleRecord::Radial1, &pd::TParticleRecord::Radial2}},
                   {"Tangent", {&pd::TParticleRecord::Tangent1, &pd::TParticleRecord::Tangent2}}};
      const auto& p = pairs.at(key.Name);
      r.*p.first = f[0];
      r.*p.second = f[1];
      return true;
    }
    case TKind::Triple:
    case TKind::DegreeTriple: {
      if (!count(3, 3) || !numbers(3, f)) return false;
      // Scale keeps its three values as written, while Spin converts each from degrees to radians.
      if (key.Kind == TKind::Triple) {
        r.ScaleStart = f[0], r.ScaleMid = f[1], r.ScaleEnd = f[2];
      } else {
        r.SpinStart = Radians(f[0]), r.SpinMid = Radians(f[1]), r.SpinEnd = Radians(f[2]);
      }
      return true;
    }
  }
  return false;
}

// What the game tolerates but no effect should be: caught here with the author's words.
bool CheckSense(const pd::TParticleRecord& r, std::string& error) {
  // Only the first failing check is reported, in this order. A FrameLast of -1 from a single
  // pattern passes the frame check.
  if (!(r.EmitDuration > 0)) error = "EmitDuration must be above 0 (the effect would never emit)";
  else if (!(r.Life1 > 0 && r.Life2 > 0)) error = "Life bounds must be above 0";
  else if (!(r.MidPoint > 0 && r.MidPoint < 1)) error = "MidPoint must lie between 0 and 1";
  else if (r.EmitRate <= 0) error = "EmitRate must be above 0";
  else if (r.FrameFirst > 7 || r.FrameLast > 7) error = "Frames: the particle sheet has patterns 0..7";
  else return true;
  return false;
}

}  // namespace

bool CompileParticleSource(std::string_view text, pd::TParticleBlock& record, std::string& error) {
  pd::TParticleRecord r;
  // Maps each key's table name to the line that first gave it. It is used both to reject repeats
  // and to find missing required keys at the end.
  std::map<std::string_view, int> seen;
  int lineNumber = 0;
  size_t at = 0;
  // Using <= reads a last line without a newline; the empty line after a trailing '\n' is skipped.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // The comment is cut first, then the rest is trimmed, so "  # note" becomes empty and "Spread
    // = 10 # wide" keeps only "Spread = 10".
    line = Trim(line.substr(0, CommentStart(line)));
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (eq == std::string_view::npos) {
      error = where + "expected Key = value";
      return false;
    }
    const std::string_view name = Trim(line.substr(0, eq));
    const TKey* key = nullptr;
    for (const TKey& k : Keys)
      if (k.Name == name) key = &k;
    if (!key) {
      error = where + "unknown key " + std::string(name);
      return false;
    }
    if (seen.count(key->Name)) {
      error = where + std::string(name) + " given twice (first on line " + std::to_string(seen[key->Name]) + ")";
      return false;
    }
    seen[key->Name] = lineNumber;
    if (!Apply(*key, Words(line.substr(eq + 1)), r, error)) {
      error = where + error;
      return false;
    }
  }
  // A missing-key error has no line number and names the first missing key in Keys order.
  for (const TKey& k : Keys)
    if (k.Required && !seen.count(k.Name)) {
      error = "missing " + std::string(k.Name);
      return false;
    }
  if (!CheckSense(r, error)) return false;
  record = pd::EncodeParticleRecord(r);
  return true;
}

bool CompileParticleFolder(const std::string& folder, std::vector<TParticleRecordFile>& records,
                           std::string& error) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that cannot be opened leaves this loop empty with ec set, which is reported below.
  // Only regular files whose extension is exactly ".txt" are taken.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  if (ec) {
    error = folder + ": " + ec.message();
    return false;
  }
  // Sorting the paths fixes the output order, whatever order the directory lists them in.
  std::sort(files.begin(), files.end());
  // Cleared before compiling, so on failure records holds only the files compiled before the bad
  // one.
  records.clear();
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TParticleRecordFile out;
    out.Name = file.stem().string() + ".pss";
    // A file that failed to open leaves in false and is reported as "cannot read" instead of being
    // compiled; "fire.txt" would otherwise become "fire.pss".
    if (!in || !CompileParticleSource(text.str(), out.Record, error)) {
      error = file.string() + ": " + (in ? error : std::string("cannot read"));
      return false;
    }
    records.push_back(std::move(out));
  }
  return true;
}

}  // namespace pdc
