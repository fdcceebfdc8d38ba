/*
 * Checks an SVG against the art convention without rendering it, using a small tag scanner rather
 * than a full XML parser. Run finds each '<'. It skips processing instructions, comments, CDATA
 * and declarations, and reads other tags with ReadTag into a TTag. A stack of open element names
 * makes sure each closing tag matches and that there is exactly one top-level element. Root checks
 * that element's size, and Child checks frame groups at the top level. All movement goes through
 * Advance, so Line always gives the line at Pos for error messages. Text between tags and
 * attribute values is taken raw; entities are not decoded.
 */
#include "pdc/art/svg_scan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "data/image_payload.h"

namespace pdc {
namespace {

// Any direct child of the root whose id starts with this prefix must be a valid frame group.
constexpr std::string_view FramePrefix = "frame-";

struct TTag {
  std::string Name;
  std::map<std::string, std::string> Attributes;
  int Line = 0;
  bool Closing = false;
  bool SelfClosing = false;
};

class TScanner {
 public:
  TScanner(std::string_view text, const std::string& file) : Text(text), File(file) {}

  bool Run(TSvgInfo& out, std::string& error);

 private:
  // Stores the message with file and line and returns false, so callers can write "return
  // Fail(...)". Run copies Error to the caller.
  bool Fail(int line, const std::string& message) {
    Error = File + ":" + std::to_string(line) + ": " + message;
    return false;
  }
  bool Skip(std::string_view until, int startLine, const char* what);
  bool ReadTag(TTag& tag);
  bool Root(const TTag& tag, TSvgInfo& out);
  bool Child(const TTag& tag, size_t depth);
  void Advance(size_t n) {
    for (size_t i = 0; i < n && Pos < Text.size(); ++i, ++Pos)
      if (Text[Pos] == '\n') ++Line;
  }
  // substr stops at the end of the text, so near the end a shorter piece is compared and the match
  // fails.
  bool At(std::string_view s) const { return Text.substr(Pos, s.size()) == s; }

  std::string_view Text;
  const std::string& File;
  size_t Pos = 0;
  int Line = 1;
  std::string Error;
  // Kept ordered by frame number, so Run checks the frames from lowest to highest.
  std::map<int, int> Frames;  // frame number -> line
};

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

// Accepts "16" or "16px" as whole numbers from 1 to MaxPatternSide. Values such as "16.5", "0" or
// "16em" fail, and so does "px" alone, because the suffix is removed only from longer text.
bool ParseLength(const std::string& text, int& value) {
  std::string_view s = text;
  if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v != std::floor(v) || v < 1 || v > pd::MaxPatternSide)
    return false;
  value = int(v);
  return true;
}

// Commas become spaces, so "0,0,32,32" and "0 0 32 32" both parse. strtod skips leading
// whitespace, and only whitespace may follow the fourth number.
bool ParseViewBox(const std::string& text, double (&box)[4]) {
  std::string s = text;
  std::replace(s.begin(), s.end(), ',', ' ');
  const char* p = s.c_str();
  for (double& v : box) {
    char* end = nullptr;
    v = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
  }
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  return *p == 0;
}

// An error is reported at startLine, where the construct opened, not where the scan gave up.
bool TScanner::Skip(std::string_view until, int startLine, const char* what) {
  size_t end = Text.find(until, Pos);
  if (end == std::string_view::npos) return Fail(startLine, std::string("unterminated ") + what);
  Advance(end + until.size() - Pos);
  return true;
}

// Pos must be at '<'. A closing tag may hold only whitespace before '>'. Attribute values run to
// the next matching quote, and a repeated attribute name is an error.
bool TScanner::ReadTag(TTag& tag) {
  tag = TTag{};
  tag.Line = Line;
  Advance(1);  // '<'
  if (At("/")) {
    tag.Closing = true;
    Advance(1);
  }
  size_t start = Pos;
  while (Pos < Text.size() && IsNameChar(Text[Pos])) Advance(1);
  tag.Name = std::string(Text.substr(start, Pos - start));
  if (tag.Name.empty()) return Fail(tag.Line, "malformed tag");
  for (;;) {
    while (Pos < Text.size() && std::isspace(static_cast<unsigned char>(Text[Pos]))) Advance(1);
    if (Pos >= Text.size()) return Fail(tag.Line, "unterminated <" + tag.Name + ">");
    if (At("/>") && !tag.Closing) {
      tag.SelfClosing = true;
      Advance(2);
      return true;
    }
    if (At(">")) {
      Advance(1);
      return true;
    }
    // A closing tag has reached something other than whitespace or '>'. This includes "/>", which
    // the check above accepts only on start tags.
    if (tag.Closing) return Fail(Line, "malformed </" + tag.Name + ">");
    start = Pos;
    while (Pos < Text.size() && IsNameChar(Text[Pos])) Advance(1);
    std::string name(Text.substr(start, Pos - start));
    while (Pos < Text.size() && std::isspace(static_cast<unsigned char>(Text[Pos]))) Advance(1);
    if (name.empty() || !At("=")) return Fail(Line, "malformed attribute in <" + tag.Name + ">");
    Advance(1);
    while (Pos < Text.size() && std::isspace(static_cast<unsigned char>(Text[Pos]))) Advance(1);
    if (Pos >= Text.size() || (Text[Pos] != '"' && Text[Pos] != '\'')) return Fail(Line, "attribute " + name + " needs a quoted value");
    const char quote = Text[Pos];
    const int valueLine = Line;
    Advance(1);
    size_t end = Text.find(quote, Pos);
    if (end == std::string_view::npos) return Fail(valueLine, "unterminated value of attribute " + name);
    std::string value(Text.substr(Pos, end - Pos));
    Advance(end + 1 - Pos);
    if (!tag.Attributes.emplace(name, value).second) return Fail(valueLine, "attribute " + name + " given twice");
  }
}

// A viewBox is optional. When one is given it must be exactly 0 0 width height, so one user unit
// is one pixel.
bool TScanner::Root(const TTag& tag, TSvgInfo& out) {
  if (tag.Name != "svg") return Fail(tag.Line, "the root element must be <svg>, not <" + tag.Name + ">");
  out.RootLine = tag.Line;
  auto w = tag.Attributes.find("width"), h = tag.Attributes.find("height");
  if (w == tag.Attributes.end() || h == tag.Attributes.end())
    return Fail(tag.Line, "<svg> must give width and height: the pattern size in pixels");
  if (!ParseLength(w->second, out.Width) || !ParseLength(h->second, out.Height))
    return Fail(tag.Line, "width and height must be whole pixel counts from 1 to " + std::to_string(pd::MaxPatternSide));
  auto vb = tag.Attributes.find("viewBox");
  if (vb != tag.Attributes.end()) {
    double box[4];
    if (!ParseViewBox(vb->second, box)) return Fail(tag.Line, "malformed viewBox");
    if (box[0] != 0 || box[1] != 0 || box[2] != out.Width || box[3] != out.Height)
      return Fail(tag.Line, "viewBox must be \"0 0 " + std::to_string(out.Width) + " " + std::to_string(out.Height) +
                                "\" to match width and height");
  }
  return true;
}

// depth is the number of open elements, so 1 means a direct child of <svg>. A frame id deeper down
// is an error, and other elements there are ignored.
bool TScanner::Child(const TTag& tag, size_t depth) {
  auto id = tag.Attributes.find("id");
  const bool frameId = id != tag.Attributes.end() && id->second.starts_with(FramePrefix);
  if (depth > 1) {
    if (frameId) return Fail(tag.Line, "frame group \"" + id->second + "\" must be a direct child of <svg>");
    return true;
  }
  if (frameId) {
    std::string_view digits = std::string_view(id->second).substr(FramePrefix.size());
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Refuses "frame-" with no number, "frame-x", "frame--1", and leading zeros such as
    // "frame-01", so each frame has exactly one spelling.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 0 ||
        (digits.size() > 1 && digits[0] == '0'))
      return Fail(tag.Line, "frame id \"" + id->second + "\" must be frame-0, frame-1, ...");
    if (n >= pd::MaxPatternCount) return Fail(tag.Line, "too many frames");
    if (tag.Name != "g") return Fail(tag.Line, "frame \"" + id->second + "\" must be a <g> group");
    if (!Frames.emplace(n, tag.Line).second) return Fail(tag.Line, "frame-" + std::to_string(n) + " given twice");
    return true;
  }
  return true;
}

// Any earlier contents of out are reset first, so a failed scan never leaves old frame lines in
// it.
bool TScanner::Run(TSvgInfo& out, std::string& error) {
  out = TSvgInfo{};
  std::vector<std::string> open;
  bool rootSeen = false;
  auto fail = [&] {
    error = Error;
    return false;
  };
  while (Pos < Text.size()) {
    size_t lt = Text.find('<', Pos);
    if (lt == std::string_view::npos) {
      Advance(Text.size() - Pos);
      break;
    }
    Advance(lt - Pos);
    const int line = Line;
    if (At("<?")) {
      if (!Skip("?>", line, "processing instruction")) return fail();
    } else if (At("<!--")) {
      if (!Skip("-->", line, "comment")) return fail();
    } else if (At("<![CDATA[")) {
      if (!Skip("]]>", line, "CDATA section")) return fail();
    } else if (At("<!")) {
      // DOCTYPE, with an internal subset in brackets perhaps.
      size_t close = Text.find('>', Pos), bracket = Text.find('[', Pos);
      if (bracket != std::string_view::npos && bracket < close) close = Text.find("]>", bracket);
      if (close == std::string_view::npos) {
        Fail(line, "unterminated declaration");
        return fail();
      }
      Advance(close + 1 - Pos);
    } else {
      TTag tag;
      if (!ReadTag(tag)) return fail();
      if (tag.Closing) {
        // The tag must close the innermost open element. For example, "</g>" while <rect> is open
        // is an error.
        if (open.empty() || open.back() != tag.Name) {
          Fail(tag.Line, "</" + tag.Name + "> does not close " + (open.empty() ? "anything" : "<" + open.back() + ">"));
          return fail();
        }
        open.pop_back();
        continue;
      }
      // With nothing open this is a top-level element. Only the first may exist, and it must be
      // <svg>.
      if (open.empty()) {
        if (rootSeen) {
          Fail(tag.Line, "content after the end of <svg>");
          return fail();
        }
        rootSeen = true;
        if (!Root(tag, out)) return fail();
        // FrameAlone inserts its style block at this offset, right after the root's start tag.
        out.RootContentStart = Pos;
      } else if (!Child(tag, open.size())) {
        return fail();
      }
      // Self-closing elements are never pushed, so they need no closing tag.
      if (!tag.SelfClosing) open.push_back(tag.Name);
    }
  }
  if (!rootSeen) {
    Fail(Line, "no <svg> element");
    return fail();
  }
  if (!open.empty()) {
    Fail(Line, "<" + open.back() + "> is never closed");
    return fail();
  }
  int expected = 0;
  // The map is walked in ascending order, so the first number that differs from the count so far
  // shows a gap. For frames 0, 1 and 3, frame-3 arrives when 2 is expected.
  for (auto [n, line] : Frames) {
    if (n != expected) {
      Fail(line, "frame-" + std::to_string(n) + " follows frame-" + std::to_string(expected - 1) +
                     ": frames are numbered from 0 without gaps");
      // When frame-0 is missing, this second message replaces the first.
      if (expected == 0) Fail(line, "frame-" + std::to_string(n) + " given but no frame-0");
      return fail();
    }
    // The index in FrameLines is the frame number.
    out.FrameLines.push_back(line);
    ++expected;
  }
  return true;
}

}  // namespace

bool ScanSvg(std::string_view text, const std::string& fileName, TSvgInfo& out, std::string& error) {
  TScanner scanner(text, fileName);
  return scanner.Run(out, error);
}

}  // namespace pdc
