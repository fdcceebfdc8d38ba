/*
 * Compiles one screen source text into a tree of TScreenRecord. TParser reads line by line, and
 * indentation decides nesting through a stack of open controls. Each open control has a probe
 * instance made from the GUI registry, so property names and values are checked against the real
 * class before they are recorded. Style blocks at column 0 collect property lines, which a later
 * "use" replays into a control or into another style. Find and CheckNamedControls then search the
 * finished tree by Name to confirm that each control the game looks up exists with a fitting
 * class.
 */
#include "pdc/gui/screen_source.h"

#include <memory>
#include <sstream>

#include "gui/gui_registry.h"
#include "platform/text_util.h"
#include "screens/screen_controls.h"

namespace pdc {
namespace {

using pd::TGuiFill;
using pd::TGuiFont;
using pd::TScreenProperty;
using pd::TScreenRecord;

// Strips spaces, tabs and carriage returns from both ends; a line of only blanks becomes "".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Splits on any run of whitespace, so repeated blanks give no empty words.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Requires exactly '#' followed by eight hex digits: "#80FF0000" gives 0x80FF0000. "#FFF" fails
// the length check, and "#FF00FF8G" stops after seven digits, so used is 7 and the check fails.
bool Colour(const std::string& word, uint32_t& out) {
  if (word.size() != 9 || word[0] != '#') return false;
  try {
    size_t used = 0;
    out = uint32_t(std::stoul(word.substr(1), &used, 16));
    return used == 8;
  } catch (...) {
    return false;
  }
}

// A control being read, with the live object that checks its properties.
struct TOpen {
  // Column of the control's own line; any later statement at this column or less closes it.
  int Indent = 0;
  // Points into roots or into the parent's Children. The list that grows is always the top entry's
  // Children, or roots when nothing is open, and no open entry lies in that list, so this pointer
  // stays valid.
  TScreenRecord* Record = nullptr;
  // Made with a null parent and used only to look up properties and try values.
  std::unique_ptr<pd::TGuiControl> Probe;
};

class TParser {
 public:
  // Only a reference to the indices is kept, so they must outlive the parser.
  TParser(const std::string& path, const TStoreIndices& indices) : Path(path), Indices(indices) {}

  bool Parse(const std::string& text, std::vector<TScreenRecord>& roots, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      ++Line;
      // Cuts a " #" comment unless " = " comes before it. In "Color = #FF000000" the " = " at 5
      // precedes the " #" at 7, so the value keeps its colour. A line with no " = " finds npos,
      // which is greater than any hash position, so the comment is cut.
      if (const size_t hash = raw.find(" #"); hash != std::string::npos && raw.find(" = ") > hash) raw.erase(hash);
      const std::string line = Trim(raw);
      if (line.empty() || line[0] == '#') continue;
      // The tab check runs on the whole remaining line, not only on the indent.
      if (raw.find('\t') != std::string::npos) return Fail(error, "indent with spaces, not tabs");
      // The line is known to be non-blank here, so find_first_not_of finds a character and the
      // indent is the count of leading spaces.
      const int indent = int(raw.find_first_not_of(' '));
      if (!Statement(line, indent, roots, error)) return false;
    }
    return true;
  }

 private:
  bool Statement(const std::string& line, int indent, std::vector<TScreenRecord>& roots, std::string& error) {
    while (!Stack.empty() && Stack.back().Indent >= indent) Stack.pop_back();
    if (InStyle && indent == 0) InStyle = false;
    // "Caption =" sets an empty text.
    const size_t eq = line.size() >= 2 && line.compare(line.size() - 2, 2, " =") == 0 ? line.size() - 2 : line.find(" = ");
    if (eq != std::string::npos) {
      const std::string name = Trim(line.substr(0, eq)), value = eq + 3 <= line.size() ? line.substr(eq + 3) : "";
      // Style lines are stored unchecked; they are validated only when a control uses the style.
      if (InStyle) return Styles[StyleName].push_back({Line, name, value}), true;
      if (Stack.empty()) return Fail(error, "a property outside any control");
      return Property(Stack.back(), name, value, error);
    }
    const std::vector<std::string> words = Words(line);
    if (words[0] == "style" && indent == 0) {
      if (words.size() != 2) return Fail(error, "expected 'style NAME'");
      InStyle = true;
      StyleName = words[1];
      // Declaring a style name again starts its lines over instead of appending to them.
      Styles[StyleName].clear();
      return true;
    }
    if (words[0] == "use" && InStyle) {
      // Copies the lines of an earlier style into the current one. A style cannot use itself, and
      // a "use" without exactly one name looks up "", which is not found.
      auto style = Styles.find(words.size() == 2 ? words[1] : "");
      if (style == Styles.end() || style->first == StyleName) return Fail(error, "no style named \"" + (words.size() == 2 ? words[1] : "") + "\" above this one");
      const auto lines = style->second;
      Styles[StyleName].insert(Styles[StyleName].end(), lines.begin(), lines.end());
      return true;
    }
    if (InStyle) return Fail(error, "a style holds only 'Property = value' and 'use STYLE' lines");
    if (words[0] == "use") {
      if (words.size() != 2 || Stack.empty()) return Fail(error, "expected 'use STYLE' inside a control");
      auto style = Styles.find(words[1]);
      if (style == Styles.end()) return Fail(error, "no style named \"" + words[1] + "\" above this line");
      // Style lines are applied to the innermost open control in their stored order, as if written
      // there. Errors carry the line number of the "use".
      for (const TStyleLine& s : style->second)
        if (!Property(Stack.back(), s.Name, s.Value, error)) return false;
      return true;
    }
    if (words.size() > 2) return Fail(error, "expected 'CLASS [NAME]', 'Property = value', 'use STYLE' or 'style NAME'");
    if (pd::TGuiRegistry::IndexOf(words[0]) < 0) return Fail(error, "unknown class \"" + words[0] + "\"");
    std::vector<TScreenRecord>& list = Stack.empty() ? roots : Stack.back().Record->Children;
    // The class name is stored as written; properties and children start empty.
    list.push_back({words[0], {}, {}});
    TOpen open;
    open.Indent = indent;
    open.Record = &list.back();
    open.Probe.reset(pd::TGuiRegistry::CreateControl(words[0], nullptr));
    Stack.push_back(std::move(open));
    // "CLASS NAME" is shorthand for a following "Name = NAME" line, checked like any other
    // property.
    if (words.size() == 2) return Property(Stack.back(), "Name", words[1], error);
    return true;
  }

  // Fills and fonts are parsed and recorded without passing through the probe. Other kinds are
  // converted by TextValue and must also be accepted by the probe's SetProperty. Properties are
  // stored under rec.Name as the class lists it.
  bool Property(TOpen& open, const std::string& name, const std::string& value, std::string& error) {
    pd::TGuiControl& probe = *open.Probe;
    const int index = probe.FindProperty(name);
    if (index < 0) return Fail(error, probe.TypeName() + " has no property \"" + name + "\"");
    const pd::TPropertyRec& rec = probe.Properties()[size_t(index)];
    TScreenProperty prop{rec.Name, rec.Kind, std::string()};
    if (rec.Kind == pd::pkFill) {
      TGuiFill fill;
      if (!FillValue(value, fill)) return Fail(error, rec.Name + ": expected '#AARRGGBB [x3 more] [hidden]' or 'hidden'");
      prop.Value = fill;
    } else if (rec.Kind == pd::pkFont) {
      TGuiFont font;
      std::string why;
      if (!FontValue(value, font, why)) return Fail(error, rec.Name + ": " + why);
      prop.Value = font;
    } else {
      std::string text;
      std::string why;
      if (!TextValue(rec, value, text, why)) return Fail(error, rec.Name + ": " + why);
      if (!probe.SetProperty(rec.Name, text)) return Fail(error, "\"" + value + "\" is not a value of " + rec.Name);
      prop.Value = text;
    }
    open.Record->Properties.push_back(std::move(prop));
    return true;
  }

  // Accepts "hidden", "#C", "#C hidden", or four colours with an optional "hidden". A single
  // colour is copied to all four slots, and two or three colours fail. "hidden" alone leaves
  // Colors at TGuiFill's defaults.
  static bool FillValue(const std::string& value, TGuiFill& fill) {
    std::vector<std::string> words = Words(value);
    if (!words.empty() && words.back() == "hidden") {
      fill.Visible = false;
      words.pop_back();
      if (words.empty()) return true;
    }
    if (words.size() != 1 && words.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
      if (!Colour(words[words.size() == 1 ? 0 : i], fill.Colors[i])) return false;
    return true;
  }

  // FONTNAME #TOP [#BOTTOM] [scale=S] [style=N] [interleave=I]
  bool FontValue(const std::string& value, TGuiFont& font, std::string& why) const {
    // Only the third word may be a bottom colour; otherwise the bottom colour equals the top.
    // Exceptions from stod and stoi become "bad number" errors.
    const std::vector<std::string> words = Words(value);
    if (words.size() < 2) return why = "expected 'FONTNAME #TOP [#BOTTOM] [scale=S] [style=N] [interleave=I]'", false;
    auto found = Indices.Fonts.find(pd::LowerCase(words[0]));
    if (found == Indices.Fonts.end()) return why = "no font \"" + words[0] + "\" in the manifest", false;
    font.FontIndex = found->second;
    if (!Colour(words[1], font.TopColor)) return why = "bad colour " + words[1], false;
    font.BottomColor = font.TopColor;
    for (size_t i = 2; i < words.size(); ++i) {
      const std::string& w = words[i];
      try {
        if (i == 2 && Colour(w, font.BottomColor)) continue;
        if (w.rfind("scale=", 0) == 0) font.Scale = std::stod(w.substr(6));
        else if (w.rfind("style=", 0) == 0) font.Style = uint8_t(std::stoi(w.substr(6)));
        else if (w.rfind("interleave=", 0) == 0) font.Interleave = std::stod(w.substr(11));
        else return why = "unexpected \"" + w + "\"", false;
      } catch (...) {
        return why = "bad number in \"" + w + "\"", false;
      }
    }
    return true;
  }

  // Texts are UTF-8 here and code page 1251 in the game, with \n for a line feed; colours
  // are #AARRGGBB; "image NAME" and "font NAME" give store indices.
  bool TextValue(const pd::TPropertyRec& rec, const std::string& value, std::string& text, std::string& why) const {
    // For non-text kinds, a single colour becomes "$AARRGGBB" text, so "#80FF0000" gives
    // "$80FF0000". For integer kinds, "image NAME" and "font NAME" become the store index.
    // Everything else is unescaped and converted to code page 1251.
    const std::vector<std::string> words = Words(value);
    uint32_t colour = 0;
    const bool isText = rec.Kind == pd::pkText || rec.Kind == pd::pkStrings;
    if (!isText && words.size() == 1 && Colour(words[0], colour)) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "$%08X", colour);
      text = buffer;
      return true;
    }
    if (rec.Kind == pd::pkInteger && words.size() == 2 && (words[0] == "image" || words[0] == "font")) {
      const auto& table = words[0] == "image" ? Indices.Images : Indices.Fonts;
      auto found = table.find(pd::LowerCase(words[1]));
      if (found == table.end()) return why = "no " + words[0] + " \"" + words[1] + "\" in the manifest", false;
      text = std::to_string(found->second);
      return true;
    }
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
        unescaped += '\n';
        ++i;
      } else {
        unescaped += value[i];
      }
    }
    text = pd::Utf8ToCp1251(unescaped);
    // Converting back must reproduce the input; any character without a code page 1251 form breaks
    // that round trip.
    if (pd::Cp1251ToUtf8(text) != unescaped) return why = "a character code page 1251 does not have", false;
    return true;
  }

  // Line is the source line being read, so style errors point at the "use" line.
  bool Fail(std::string& error, const std::string& message) const {
    error = Path + ":" + std::to_string(Line) + ": " + message;
    return false;
  }

  struct TStyleLine {
    int Line;
    std::string Name, Value;
  };
  std::string Path;
  const TStoreIndices& Indices;
  int Line = 0;
  std::vector<TOpen> Stack;
  std::map<std::string, std::vector<TStyleLine>> Styles;
  bool InStyle = false;
  std::string StyleName;
};

// Searches depth-first, each record before its children. Only the record's last Name property
// counts, and a record without a Name is searched only below it. lowerName is compared as given
// against lower-cased names.
const TScreenRecord* Find(const std::vector<TScreenRecord>& records, const std::string& lowerName) {
  for (const TScreenRecord& r : records) {
    for (auto it = r.Properties.rbegin(); it != r.Properties.rend(); ++it)
      if (it->Name == "Name") {
        if (pd::LowerCase(std::get<std::string>(it->Value)) == lowerName) return &r;
        break;
      }
    if (const TScreenRecord* found = Find(r.Children, lowerName)) return found;
  }
  return nullptr;
}

}  // namespace

bool ParseScreenSource(const std::string& text, const std::string& path, const TStoreIndices& indices,
                       std::vector<TScreenRecord>& roots, std::string& error) {
  TParser parser(path, indices);
  return parser.Parse(text, roots, error);
}

bool CheckNamedControls(const std::vector<TScreenRecord>& roots, std::string& error) {
  for (const pd::TNamedControl& wanted : pd::ScreenControls) {
    const TScreenRecord* record = Find(roots, std::string(wanted.Name));
    if (!record) {
      error = "the game looks up a control named \"" + std::string(wanted.Name) + "\" that no screen has";
      return false;
    }
    // A TGuiButtonEdit satisfies a TGuiButton lookup. Class names compare case-insensitively, and
    // an empty wanted class accepts any class.
    const bool buttonAlias = pd::LowerCase(record->ClassName) == "tguibuttonedit" && wanted.ClassName == "TGuiButton";
    if (!wanted.ClassName.empty() && pd::LowerCase(record->ClassName) != pd::LowerCase(wanted.ClassName) && !buttonAlias) {
      error = "\"" + std::string(wanted.Name) + "\" is a " + record->ClassName + ", the game needs a " +
              std::string(wanted.ClassName);
      return false;
    }
  }
  return true;
}

}  // namespace pdc
