/*
 * Compiles song text into a tracker module in two passes. TSongReader first flattens the song and
 * its included files into one list of source lines. It then feeds each line to a handler chosen by
 * the last section header, filling a TSongSource; the headers set Section and InVoice, and later
 * lines depend on both. CompileSong then builds one sample instrument per definition, keeps their
 * summed length under a limit, and hands the source to BuildPatterns.
 */
#include "pdc/audio/song.h"

#include <deque>
#include <map>

#include "pdc/audio/song_instrument.h"
#include "pdc/audio/song_patterns.h"
#include "pdc/text/text_lines.h"

namespace pdc {
namespace {

// The song itself loads at depth 0, so four levels of included files are allowed and an include
// line inside the fourth fails.
constexpr int MaxIncludeDepth = 4;
// Checked before each new [instrument] is added, so 128 is the most a song can define.
constexpr int MaxInstruments = 128;
// Enough for a rich song; a source asking for more is almost surely a mistake.
constexpr size_t MaxSampleFrames = 60 * SampleRate;

class TSongReader {
 public:
  TSongReader(const TIncludeReader& readInclude, std::string& error) : ReadInclude(readInclude), Error(error) {}

  // Every line, with includes spliced in, is gathered before any is parsed. So an include line
  // works in any section, and its lines belong to whatever section is open at that point.
  bool Read(std::string_view text, TSongSource& song) {
    if (!Load(text, "song", 0)) return false;
    for (const TSourceLine& line : Lines)
      if (!Line(line, song)) return false;
    return true;
  }

 private:
  enum class TSection { Top, Instrument, Channels, Drums, Part, Pattern, Order };

  bool Fail(const TSourceLine& line, const std::string& message) {
    Error = std::string(line.File) + " line " + std::to_string(line.Number) + ": " + message;
    return false;
  }

  // The song's lines with every included file's lines in place of its include line.
  bool Load(std::string_view text, std::string_view file, int depth) {
    for (const TLine& l : SplitLines(text)) {
      TSourceLine line{l.Text, l.Number, file};
      std::string_view key, value;
      // A line counts as an include only when it reads as key = value with key include and does
      // not start with '['; every other line is kept as it is.
      if (!SplitKeyValue(l.Text, key, value) || key != "include" || l.Text.front() == '[') {
        Lines.push_back(line);
        continue;
      }
      if (depth >= MaxIncludeDepth) return Fail(line, "includes nest too deep");
      // Names with a slash, a backslash or a leading dot are refused, so an include can only give
      // a plain file name.
      if (value.find_first_of("/\\") != std::string_view::npos || value.front() == '.')
        return Fail(line, "an include names a file in the same folder");
      // Texts is a deque, and emplace_back leaves its earlier elements in place, so views already
      // taken into earlier texts and names stay valid as more files load.
      std::string& included = Texts.emplace_back();
      if (!ReadInclude(std::string(value), included)) return Fail(line, "cannot read " + std::string(value));
      // The name is stored as well, because every line of the included file keeps a view of it for
      // error messages.
      std::string_view name = Texts.emplace_back(value);
      if (!Load(included, name, depth + 1)) return false;
    }
    return true;
  }

  bool Line(const TSourceLine& line, TSongSource& song) {
    std::vector<std::string_view> words;
    // Headers are recognised before the section switch, so any header ends the current section.
    if (SectionHeader(line.Text, words)) return Header(line, words, song);
    std::string_view key, value;
    switch (Section) {
      case TSection::Top:
        if (!SplitKeyValue(line.Text, key, value)) return Fail(line, "expected \"key = value\"");
        if (!SetSongKey(song, key, value, Error)) return Fail(line, Error);
        return true;
      case TSection::Instrument: {
        TInstrumentDef& def = song.Instruments.back();
        if (!SplitKeyValue(line.Text, key, value)) return Fail(line, "expected \"key = value\"");
        // After a [voice] header, keys go to the instrument's newest voice until the next header.
        bool ok = InVoice ? SetInstrumentVoiceKey(def, key, value, Error) : SetInstrumentKey(def, key, value, Error);
        return ok || Fail(line, Error);
      }
      case TSection::Channels:
        return AddChannel(song, line.Text, Error) || Fail(line, Error);
      case TSection::Drums:
        return AddDrum(song, line.Text, Error) || Fail(line, Error);
      case TSection::Part:
        song.Parts.back().Lines.push_back(line);
        return true;
      case TSection::Pattern:
        song.Patterns.back().Lines.push_back(line);
        return true;
      case TSection::Order:
        for (std::string_view w : Words(line.Text)) song.Order.push_back({w, line});
        return true;
    }
    return true;
  }

  bool Header(const TSourceLine& line, const std::vector<std::string_view>& w, TSongSource& song) {
    std::string_view kind = w.empty() ? std::string_view() : w[0];
    // Every header ends voice mode and only [voice] turns it back on. [voice] leaves Section at
    // Instrument, so several voices can follow one instrument.
    InVoice = false;
    if (kind == "voice" && w.size() == 1) {
      if (Section != TSection::Instrument) return Fail(line, "[voice] belongs to an [instrument]");
      InVoice = true;
      song.Instruments.back().Voices.emplace_back();
      song.Instruments.back().FrequencyGiven.push_back(false);
      return true;
    }
    if (kind == "instrument" && w.size() == 2) {
      if (song.Instruments.size() >= MaxInstruments) return Fail(line, "too many instruments");
      for (const TInstrumentDef& d : song.Instruments)
        if (d.Name == w[1]) return Fail(line, "instrument " + std::string(w[1]) + " is defined twice");
      song.Instruments.emplace_back().Name = std::string(w[1]);
      Section = TSection::Instrument;
      return true;
    }
    if ((kind == "channels" || kind == "drums" || kind == "order") && w.size() == 1) {
      Section = kind == "channels" ? TSection::Channels : kind == "drums" ? TSection::Drums : TSection::Order;
      return true;
    }
    if (kind == "part" && w.size() == 2) {
      if (song.FindPart(w[1])) return Fail(line, "part " + std::string(w[1]) + " is defined twice");
      song.Parts.push_back({std::string(w[1]), {}});
      Section = TSection::Part;
      return true;
    }
    if (kind == "pattern" && (w.size() == 2 || w.size() == 3)) {
      if (song.FindPattern(w[1])) return Fail(line, "pattern " + std::string(w[1]) + " is defined twice");
      TPatternSource& p = song.Patterns.emplace_back();
      p.Name = std::string(w[1]);
      p.Header = line;
      if (w.size() == 3) {
        std::string_view key, value;
        if (!SplitKeyValue(w[2], key, value) || key != "bars" || !ParseInt(value, p.Bars) || p.Bars < 1)
          return Fail(line, "a pattern takes \"bars=N\"");
      }
      Section = TSection::Pattern;
      return true;
    }
    return Fail(line, "unknown section [" + std::string(line.Text.substr(1, line.Text.size() - 2)) + "]");
  }

  const TIncludeReader& ReadInclude;
  std::string& Error;
  std::deque<std::string> Texts;  // included files and their names, alive while lines point into them
  std::vector<TSourceLine> Lines;
  TSection Section = TSection::Top;
  bool InVoice = false;
};

}  // namespace

// The module is reset only after the whole source reads without error; a failure while building
// instruments or patterns leaves it partly filled.
bool CompileSong(std::string_view text, const TIncludeReader& readInclude, TXmModule& module,
                 std::string& error) {
  TSongSource song;
  TSongReader reader(readInclude, error);
  if (!reader.Read(text, song)) return false;
  module = TXmModule{};
  module.Name = song.Title;
  module.Speed = song.Speed;
  module.Bpm = song.Bpm;
  size_t frames = 0;
  for (const TInstrumentDef& def : song.Instruments) {
    // Instruments enter the module in definition order, so the 1-based numbers that FindInstrument
    // gives channels and drums match the module's numbering.
    if (!BuildInstrument(def, module.Instruments.emplace_back(), error)) return false;
    frames += module.Instruments.back().Sample.Data.size();
    // The running total is checked after each instrument, so compiling stops at the first
    // instrument that takes it past MaxSampleFrames.
    if (frames > MaxSampleFrames) {
      error = "the instruments' samples add up to more than " + std::to_string(MaxSampleFrames / SampleRate) + " seconds";
      return false;
    }
  }
  return BuildPatterns(song, module, error);
}

}  // namespace pdc
