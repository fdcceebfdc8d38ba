/*
 * Turns each [pattern] section into tracker pattern cells and assembles the order list.
 * TPatternBuilder handles one pattern: for each line it resolves the channel head, expands part
 * references into tokens that remember their source line, then plays the tokens. Playing advances
 * a per-channel row cursor that carries over between lines for the same channel. BuildPatterns
 * builds every defined pattern, keeps those the order names, numbered by first use, and pads odd
 * channel counts.
 */
#include "pdc/audio/song_patterns.h"

#include <algorithm>
#include <cmath>

#include "pdc/audio/chords.h"
#include "pdc/text/text_lines.h"

namespace pdc {
namespace {

// A line's own words expand at depth 0, and a part reached at depth 8 fails, which also stops a
// part that refers to itself.
constexpr int MaxPartDepth = 8;
// No pattern holds more notes than this; a line of parts that expands further is a mistake.
constexpr size_t MaxLineTokens = 4096;
constexpr int MaxPatterns = 256;
// In the volume column, 0x10 plus 0..64 sets the volume; effect 8 sets panning.
constexpr uint8_t XmSetVolume = 0x10, XmSetPanning = 8;

std::string At(const TSourceLine& line) {
  return std::string(line.File) + " line " + std::to_string(line.Number) + ": ";
}

// NAME or NAME*N.
bool Repeated(std::string_view word, std::string_view& name, int& times) {
  // Without a star the whole word is the name and times stays 1. With a star, times must be 1..64,
  // so "chorus*2" gives chorus twice.
  size_t star = word.find('*');
  name = word.substr(0, star);
  times = 1;
  return star == std::string_view::npos || (ParseInt(word.substr(star + 1), times) && times >= 1 && times <= 64);
}

// Each token keeps the line it came from, so errors in words taken from a part name the part's own
// line.
struct TToken {
  std::string_view Text;
  const TSourceLine* Line;
};

// HEAD[:rows][@volume][!effect]: "E5:4@40", "k:2", "-!A04", "Am7:16".
struct TTokenParts {
  std::string_view Head;
  int Length = -1, Volume = -1, Effect = -1, Param = 0;
};

// Only digits and uppercase letters count, so lowercase hex is refused.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool SplitToken(std::string_view t, TTokenParts& out) {
  // Each ':', '@' or '!' starts an argument that runs to the next marker, and a repeated marker
  // overwrites the earlier value. "E5:4@40" gives head E5, length 4 and volume 40; "-!A04" gives
  // head -, effect 10 and param 4.
  size_t i = t.find_first_of(":@!");
  out = TTokenParts{};
  out.Head = t.substr(0, i);
  while (i < t.size()) {
    const char kind = t[i];
    size_t next = t.find_first_of(":@!", i + 1);
    std::string_view arg = t.substr(i + 1, next == std::string_view::npos ? std::string_view::npos : next - i - 1);
    if (kind == ':') {
      if (!ParseInt(arg, out.Length) || out.Length < 1) return false;
    } else if (kind == '@') {
      if (!ParseInt(arg, out.Volume) || out.Volume < 0 || out.Volume > 64) return false;
    } else {
      // One effect letter as the tracker shows it (0-9, A-Z), then its parameter in hex.
      if (arg.size() != 3 || HexValue(arg[1]) < 0 || HexValue(arg[2]) < 0) return false;
      char e = arg[0];
      if (e >= '0' && e <= '9') out.Effect = e - '0';
      else if (e >= 'A' && e <= 'Z') out.Effect = e - 'A' + 10;
      else return false;
      out.Param = HexValue(arg[1]) * 16 + HexValue(arg[2]);
    }
    i = next;
  }
  // A token made only of arguments, such as ":4", fails.
  return !out.Head.empty();
}

class TPatternBuilder {
 public:
  TPatternBuilder(const TSongSource& song, const TPatternSource& source, std::string& error)
      : Song(song), Source(source), Error(error), RowsPerBar(song.RowsPerBeat * song.BeatsPerBar) {}

  bool Build(TXmPattern& out) {
    // With 4 rows per beat, 4 beats per bar and bars=2, the pattern has 32 rows.
    Rows = Source.Bars * RowsPerBar;
    if (Rows > XmMaxRows) return Fail(Source.Header, "a pattern holds at most " + std::to_string(XmMaxRows) + " rows");
    Channels = int(Song.Channels.size());
    Pattern.Rows = Rows;
    Pattern.Cells.assign(size_t(Rows * Channels), TXmCell{});
    // There is one cursor per channel, so a later line for the same channel continues where the
    // earlier one stopped.
    Cursor.assign(size_t(Channels), 0);
    for (const TSourceLine& line : Source.Lines)
      if (!Line(line)) return false;
    out = Pattern;
    return true;
  }

 private:
  bool Fail(const TSourceLine& line, const std::string& message) {
    Error = At(line) + message;
    return false;
  }

  int FindChannel(std::string_view name) const {
    for (size_t i = 0; i < Song.Channels.size(); ++i)
      if (Song.Channels[i].Name == name) return int(i);
    return -1;
  }

  TXmCell& Cell(int row, int channel) { return Pattern.Cells[size_t(row * Channels + channel)]; }

  // "lead: ...", "keys*: ..." (arpeggio of chord symbols), "pad1+pad2+pad3: ..." (chords).
  bool Line(const TSourceLine& line) {
    size_t colon = line.Text.find(':');
    if (colon == std::string_view::npos) return Fail(line, "expected \"channel: notes\"");
    std::string_view head = Trim(line.Text.substr(0, colon));
    if (head.find_first_of(" \t") != std::string_view::npos) return Fail(line, "expected \"channel: notes\"");
    bool arp = !head.empty() && head.back() == '*';
    if (arp) head.remove_suffix(1);
    std::vector<int> channels;
    size_t start = 0;
    // Looping while start <= size also checks the name after the last '+', so a trailing '+' or an
    // empty head fails as an unknown channel.
    while (start <= head.size()) {
      size_t plus = std::min(head.find('+', start), head.size());
      int ch = FindChannel(head.substr(start, plus - start));
      if (ch < 0) return Fail(line, "no channel \"" + std::string(head.substr(start, plus - start)) + "\"");
      if (std::find(channels.begin(), channels.end(), ch) != channels.end()) return Fail(line, "a channel twice");
      channels.push_back(ch);
      start = plus + 1;
    }
    if (arp && channels.size() != 1) return Fail(line, "an arpeggio plays on one channel");
    // Play writes every chord voice at the first channel's cursor and then moves all the cursors,
    // so the channels must start level.
    for (int ch : channels)
      if (Cursor[size_t(ch)] != Cursor[size_t(channels[0])])
        return Fail(line, "the chord's channels are not at the same row");
    if (arp && Song.Channels[size_t(channels[0])].ArpStep == 0)
      return Fail(line, "channel " + Song.Channels[size_t(channels[0])].Name + " has no arp=N");
    std::vector<TToken> tokens;
    if (!Expand(line, line.Text.substr(colon + 1), 0, tokens)) return false;
    // Chord symbols are read for arpeggios and for lines naming several channels; a single channel
    // without '*' takes notes and drums.
    return Play(channels, arp || channels.size() > 1, arp, tokens);
  }

  // The line's words with every <part> (or <part>*N) replaced by the part's words.
  bool Expand(const TSourceLine& line, std::string_view text, int depth, std::vector<TToken>& out) {
    for (std::string_view w : Words(text)) {
      // out is shared through the recursion, so the limit counts every token the line expands to,
      // parts included.
      if (out.size() >= MaxLineTokens) return Fail(line, "the line expands to too many notes");
      if (w.front() != '<') {
        out.push_back({w, &line});
        continue;
      }
      size_t close = w.find('>');
      std::string_view name, rest;
      int times = 1;
      if (close == std::string_view::npos) return Fail(line, "unclosed part reference " + std::string(w));
      name = w.substr(1, close - 1);
      rest = w.substr(close + 1);
      if (!rest.empty() && (rest.front() != '*' || !ParseInt(rest.substr(1), times) || times < 1 || times > 64))
        return Fail(line, "a part is repeated as <name>*N");
      const TPartSource* part = Song.FindPart(name);
      if (!part) return Fail(line, "no part \"" + std::string(name) + "\"");
      if (depth >= MaxPartDepth) return Fail(line, "parts nest too deep");
      for (int t = 0; t < times; ++t)
        for (const TSourceLine& l : part->Lines)
          if (!Expand(l, l.Text, depth + 1, out)) return false;
    }
    return true;
  }

  bool Play(const std::vector<int>& channels, bool chords, bool arp, const std::vector<TToken>& tokens) {
    const TChannelDef& first = Song.Channels[size_t(channels[0])];
    int& cursor = Cursor[size_t(channels[0])];
    // Length starts at the channel's len, and a token's :rows changes it for that token and every
    // later one on the line.
    int length = first.Length;
    for (const TToken& token : tokens) {
      const TSourceLine& line = *token.Line;
      if (token.Text == "|") {
        // With 16 rows per bar, a | reached at row 20 fails as 4 rows into bar 2.
        if (cursor % RowsPerBar != 0)
          return Fail(line, "bar check: " + std::to_string(cursor % RowsPerBar) + " rows into bar " +
                                std::to_string(cursor / RowsPerBar + 1));
        continue;
      }
      TTokenParts parts;
      if (!SplitToken(token.Text, parts)) return Fail(line, "bad token \"" + std::string(token.Text) + "\"");
      if (parts.Length > 0) length = parts.Length;
      if (cursor + length > Rows)
        return Fail(line, "\"" + std::string(token.Text) + "\" runs past the pattern's " + std::to_string(Rows) + " rows");
      const int row = cursor;
      // A rest writes no note but can still carry an effect, and off writes a key-off. Both take
      // up length rows, like a note.
      if (parts.Head == "-" || parts.Head == "off") {
        for (int ch : channels) {
          TXmCell& c = Cell(row, ch);
          if (parts.Head == "off") c.Note = XmKeyOff;
          if (parts.Effect >= 0) c.Effect = uint8_t(parts.Effect), c.Param = uint8_t(parts.Param);
        }
      } else if (chords) {
        int root;
        std::vector<int> intervals;
        if (!ParseChord(parts.Head, root, intervals)) return Fail(line, "not a chord: \"" + std::string(parts.Head) + "\"");
        if (arp) {
          // The voicing has at least four tones, and arp_pattern indices wrap around it. A step
          // sounds every ArpStep rows and the last step is cut to what remains, so length 8 with
          // arp=3 plays steps of 3, 3 and 2 rows.
          std::vector<int> tones = VoiceChord(root, intervals, std::max<int>(4, int(intervals.size())), first.Low, first.Root);
          for (int r = 0, i = 0; r < length; r += first.ArpStep, ++i) {
            int note = tones[size_t(first.ArpPattern[size_t(i) % first.ArpPattern.size()]) % tones.size()];
            Note(channels[0], row + r, std::min(first.ArpStep, length - r), note, first.Instrument, parts);
          }
        } else {
          // Voices go to the channels in the order the line names them, lowest note first, each
          // with its own channel's instrument.
          std::vector<int> notes = VoiceChord(root, intervals, int(channels.size()), first.Low, first.Root);
          for (size_t k = 0; k < channels.size(); ++k)
            Note(channels[k], row, length, notes[k], Song.Channels[size_t(channels[k])].Instrument, parts);
        }
      } else {
        int note;
        if (ParseNote(parts.Head, note)) {
          Note(channels[0], row, length, note, first.Instrument, parts);
        } else {
          // The head is not a note, so it is looked up as a drum, which brings its own instrument
          // and note in place of the channel's.
          auto drum = std::find_if(Song.Drums.begin(), Song.Drums.end(),
                                   [&](const TDrumDef& d) { return d.Name == parts.Head; });
          if (drum == Song.Drums.end()) return Fail(line, "not a note or drum: \"" + std::string(parts.Head) + "\"");
          Note(channels[0], row, length, drum->Note, drum->Instrument, parts);
        }
      }
      for (int ch : channels) Cursor[size_t(ch)] = row + length;
    }
    return true;
  }

  void Note(int channel, int row, int length, int note, int instrument, const TTokenParts& parts) {
    const TChannelDef& def = Song.Channels[size_t(channel)];
    TXmCell& c = Cell(row, channel);
    c.Note = uint8_t(note + 1);
    c.Instrument = uint8_t(instrument);
    int volume = parts.Volume >= 0 ? parts.Volume : def.Volume;
    // When neither the token nor the channel gives a volume (a negative value), the volume column
    // stays empty.
    if (volume >= 0) c.Volume = uint8_t(XmSetVolume + volume);
    // A token's effect takes the effect column, replacing the channel's panning for that note.
    if (parts.Effect >= 0) {
      c.Effect = uint8_t(parts.Effect);
      c.Param = uint8_t(parts.Param);
    } else if (def.Pan >= 0) {
      // A note with its instrument takes the sample's panning, so the channel's comes with every note.
      c.Effect = XmSetPanning;
      c.Param = uint8_t(def.Pan);
    }
    if (def.Gate < 1) {
      // The key-off lands after gate times the note's length, at least one row in, and only if
      // that row is still inside the note. Length 4 with gate 0.5 puts it 2 rows in, and length 1
      // gets none.
      int off = row + std::max(1, int(std::lround(length * def.Gate)));
      if (off < row + length) Cell(off, channel).Note = XmKeyOff;
    }
  }

  const TSongSource& Song;
  const TPatternSource& Source;
  std::string& Error;
  const int RowsPerBar;
  int Rows = 0, Channels = 0;
  TXmPattern Pattern;
  std::vector<int> Cursor;  // next free row of each channel
};

}  // namespace

bool BuildPatterns(const TSongSource& song, TXmModule& module, std::string& error) {
  if (song.Channels.empty()) {
    error = "no [channels]";
    return false;
  }
  module.Channels = int(song.Channels.size() + song.Channels.size() % 2);  // trackers expect an even count
  std::vector<int> index(song.Patterns.size(), -1);
  std::vector<TXmPattern> built(song.Patterns.size());
  // Every defined pattern is built whether it is used or not, so an error in an unused pattern
  // still stops the song.
  for (size_t i = 0; i < song.Patterns.size(); ++i) {
    TPatternBuilder builder(song, song.Patterns[i], error);
    if (!builder.Build(built[i])) return false;
  }
  for (const TOrderWord& word : song.Order) {
    std::string_view name;
    int times;
    const TPatternSource* p = nullptr;
    if (!Repeated(word.Text, name, times) || !(p = song.FindPattern(name))) {
      error = At(word.Line) + "no pattern \"" + std::string(word.Text) + "\"";
      return false;
    }
    size_t i = size_t(p - song.Patterns.data());
    // A pattern enters the module at its first use in the order. Later uses and repeats reuse that
    // index, and unused patterns are left out.
    if (index[i] < 0) {
      index[i] = int(module.Patterns.size());
      module.Patterns.push_back(built[i]);
    }
    for (int t = 0; t < times; ++t) module.Orders.push_back(uint8_t(index[i]));
  }
  if (module.Orders.empty() || module.Orders.size() > size_t(MaxOrders) || module.Patterns.size() > size_t(MaxPatterns)) {
    error = "the [order] must list 1.." + std::to_string(MaxOrders) + " patterns";
    return false;
  }
  if (size_t(song.Restart) >= module.Orders.size()) {
    error = "restart is past the end of the order";
    return false;
  }
  module.RestartPosition = song.Restart;
  // Pad the odd channel out.
  if (module.Channels != int(song.Channels.size())) {
    // Rows are rebuilt one by one, each followed by an empty cell, so 3 channels become rows of 4
    // cells.
    for (TXmPattern& p : module.Patterns) {
      std::vector<TXmCell> cells;
      for (int r = 0; r < p.Rows; ++r) {
        auto rowStart = p.Cells.begin() + long(r) * long(song.Channels.size());
        cells.insert(cells.end(), rowStart, rowStart + long(song.Channels.size()));
        cells.push_back(TXmCell{});
      }
      p.Cells = std::move(cells);
    }
  }
  return true;
}

}  // namespace pdc
