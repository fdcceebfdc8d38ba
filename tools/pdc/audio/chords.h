#pragma once
#include <string_view>
#include <vector>

namespace pdc {

// A chord symbol: root letter, optional "#" or "b", then a quality: "" (major), "m", "7",
// "maj7", "m7", "6", "m6", "sus2", "sus4", "dim", "aug", "add9". Gives the root's pitch class
// (0 = C) and the intervals above it, root first.
bool ParseChord(std::string_view symbol, int& root, std::vector<int>& intervals);

// Close voicing of voices notes (note indices, C0 = 0, ascending) whose lowest note is the
// first chord tone at or above low, or with rootPosition the first root there. Fewer voices
// than tones leave out the fifth first; more voices double the chord tones an octave up.
std::vector<int> VoiceChord(int root, std::vector<int> intervals, int voices, int low, bool rootPosition);

}  // namespace pdc
