/*
 * Parses chord names such as "F#m7" into a root pitch class and intervals, and spreads a chord
 * over a given number of voices upward from a low note. Notes are numbers with 12 steps per
 * octave.
 */
#include "pdc/audio/chords.h"

#include <algorithm>

namespace pdc {

bool ParseChord(std::string_view s, int& root, std::vector<int>& intervals) {
  // Semitones above C for each letter, indexed from 'A'.
  static constexpr int Steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  static const struct {
    std::string_view Name;
    std::vector<int> Intervals;
  } Qualities[] = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},  {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},   {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},  {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},     {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},    {"add9", {0, 4, 7, 14}},
  };
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
  root = Steps[s[0] - 'A'];
  s.remove_prefix(1);
  if (!s.empty() && (s[0] == '#' || s[0] == 'b')) {
    root += s[0] == '#' ? 1 : -1;
    s.remove_prefix(1);
  }
  // Wraps a flat or sharp into 0 to 11. For example, "Cb" gives (0 - 1 + 12) % 12 = 11.
  root = (root + 12) % 12;
  // The rest of the name must match a quality exactly. An empty rest means a major triad, and any
  // unknown suffix fails.
  for (const auto& q : Qualities)
    if (q.Name == s) {
      intervals = q.Intervals;
      return true;
    }
  return false;
}

std::vector<int> VoiceChord(int root, std::vector<int> intervals, int voices, int low, bool rootPosition) {
  // Raises low to the first note of the root's pitch class at or above it. For example, low 50
  // with root 0 gives 50 + 10 = 60.
  if (rootPosition) low += ((root - low % 12) + 12) % 12;
  // With too many tones, the fifth (an interval of 6 to 8) is dropped first and then the highest
  // interval. For example, maj7 in 3 voices keeps {0, 4, 11}.
  while (int(intervals.size()) > voices && intervals.size() > 1) {
    auto fifth = std::find_if(intervals.begin(), intervals.end(), [](int i) { return i >= 6 && i <= 8; });
    intervals.erase(fifth != intervals.end() ? fifth : intervals.end() - 1);
  }
  const size_t tones = intervals.size();
  // With too few tones, earlier intervals are repeated an octave up in turn. For example, a triad
  // in 5 voices becomes 0, 4, 7, 12, 16.
  for (size_t i = 0; int(intervals.size()) < voices; ++i) intervals.push_back(intervals[i % tones] + 12);
  std::vector<int> notes;
  for (int interval : intervals) {
    int pc = (root + interval) % 12;
    // Each tone takes the first note of its pitch class at or above low, then moves up one octave
    // for every 12 in its interval.
    int note = low + ((pc - low % 12) + 12) % 12;  // first note of that pitch class from low
    notes.push_back(note + 12 * (interval / 12));
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

}  // namespace pdc
