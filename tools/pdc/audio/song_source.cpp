/*
 * Fills TSongSource from top-level settings and from [channels] and [drums] lines, checking each
 * before it is stored. Parts, patterns and instruments are found by name with a linear search.
 * Channels and drums refer to instruments by name, so those instruments must be defined earlier in
 * the song.
 */
#include "pdc/audio/song_source.h"

#include <algorithm>
#include <cctype>

#include "pdc/text/text_lines.h"

namespace pdc {
namespace {

// A name starts with a letter or underscore and continues with letters, digits or underscores.
bool ValidName(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A channel option is one word, key=value, with neither side empty.
bool Option(std::string_view word, std::string_view& key, std::string_view& value) {
  size_t eq = word.find('=');
  if (eq == std::string_view::npos) return false;
  key = word.substr(0, eq);
  value = word.substr(eq + 1);
  return !key.empty() && !value.empty();
}

// An unknown key and an out-of-range value both return false.
bool ChannelOption(TChannelDef& ch, std::string_view key, std::string_view value) {
  int n;
  // Gate lies in (0, 1], the share of a note's length before its key-off.
  if (key == "gate") return ParseNumber(value, ch.Gate) && ch.Gate > 0 && ch.Gate <= 1;
  if (key == "volume") return ParseInt(value, ch.Volume) && ch.Volume >= 0 && ch.Volume <= 64;
  if (key == "len") return ParseInt(value, ch.Length) && ch.Length >= 1 && ch.Length <= XmMaxRows;
  if (key == "low") return ParseNote(value, ch.Low);
  if (key == "root") return ParseYesNo(value, ch.Root);
  if (key == "arp") return ParseInt(value, ch.ArpStep) && ch.ArpStep >= 1 && ch.ArpStep <= 64;
  if (key == "pan") return ParseInt(value, ch.Pan) && ch.Pan >= 0 && ch.Pan <= 255;
  // Takes a comma list of indices 0..7, such as "0,2,1,3"; the loop also parses the piece after
  // the last comma.
  if (key == "arp_pattern") {
    ch.ArpPattern.clear();
    size_t start = 0;
    while (start <= value.size()) {
      size_t comma = std::min(value.find(',', start), value.size());
      if (!ParseInt(value.substr(start, comma - start), n) || n < 0 || n > 7) return false;
      ch.ArpPattern.push_back(n);
      start = comma + 1;
    }
    return !ch.ArpPattern.empty();
  }
  return false;
}

}  // namespace

const TPartSource* TSongSource::FindPart(std::string_view name) const {
  for (const TPartSource& p : Parts)
    if (p.Name == name) return &p;
  return nullptr;
}

const TPatternSource* TSongSource::FindPattern(std::string_view name) const {
  for (const TPatternSource& p : Patterns)
    if (p.Name == name) return &p;
  return nullptr;
}

int TSongSource::FindInstrument(std::string_view name) const {
  for (size_t i = 0; i < Instruments.size(); ++i)
    if (Instruments[i].Name == name) return int(i + 1);
  return 0;
}

bool SetSongKey(TSongSource& song, std::string_view key, std::string_view value, std::string& error) {
  auto number = [&](int lo, int hi, int& out) { return ParseInt(value, out) && out >= lo && out <= hi; };
  bool ok;
  // The title is stored before its length is checked, and more than 20 characters fails. Restart
  // is only range-checked here; BuildPatterns checks it against the real order length.
  if (key == "title") ok = (song.Title = std::string(value)).size() <= 20;
  else if (key == "bpm") ok = number(32, 255, song.Bpm);
  else if (key == "speed") ok = number(1, 31, song.Speed);
  else if (key == "rows_per_beat") ok = number(1, 16, song.RowsPerBeat);
  else if (key == "beats_per_bar") ok = number(1, 16, song.BeatsPerBar);
  else if (key == "restart") ok = number(0, MaxOrders - 1, song.Restart);
  else {
    error = "unknown song setting \"" + std::string(key) + "\"";
    return false;
  }
  if (!ok) error = "bad value for " + std::string(key) + ": \"" + std::string(value) + "\"";
  return ok;
}

bool AddChannel(TSongSource& song, std::string_view line, std::string& error) {
  std::string_view name, rest;
  // A channel line reads name = instrument, followed by options written as key=value words.
  if (!SplitKeyValue(line, name, rest) || !ValidName(name)) {
    error = "expected \"channel = instrument options\"";
    return false;
  }
  for (const TChannelDef& c : song.Channels)
    if (c.Name == name) {
      error = "channel " + std::string(name) + " is defined twice";
      return false;
    }
  if (song.Channels.size() >= size_t(XmMaxChannels)) {
    error = "at most " + std::to_string(XmMaxChannels) + " channels";
    return false;
  }
  std::vector<std::string_view> words = Words(rest);
  TChannelDef ch;
  ch.Name = std::string(name);
  // The first word after = names the instrument, and FindInstrument's 0 for an unknown name fails
  // below.
  ch.Instrument = song.FindInstrument(words[0]);
  if (!ch.Instrument) {
    error = "no instrument \"" + std::string(words[0]) + "\" (instruments come before [channels])";
    return false;
  }
  for (size_t i = 1; i < words.size(); ++i) {
    std::string_view key, value;
    if (!Option(words[i], key, value) || !ChannelOption(ch, key, value)) {
      error = "bad channel option \"" + std::string(words[i]) + "\"";
      return false;
    }
  }
  song.Channels.push_back(ch);
  return true;
}

bool AddDrum(TSongSource& song, std::string_view line, std::string& error) {
  std::string_view name, rest;
  int unused;
  std::vector<std::string_view> words;
  if (SplitKeyValue(line, name, rest)) words = Words(rest);
  TDrumDef drum;
  // A drum name must not read as a note or as off, because Play tries rests and notes before drums
  // and would never reach it. The value must be exactly two words: an instrument, then a note.
  if (!ValidName(name) || ParseNote(name, unused) || name == "off" || words.size() != 2 ||
      !(drum.Instrument = song.FindInstrument(words[0])) || !ParseNote(words[1], drum.Note)) {
    error = "expected \"name = instrument note\" with a defined instrument";
    return false;
  }
  drum.Name = std::string(name);
  song.Drums.push_back(drum);
  return true;
}
}  // namespace pdc
