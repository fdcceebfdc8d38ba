#pragma once
// The player profiles: up to ten names, one of them current. Names are kept exactly as they
// were created (code page 1251); the list never reads or writes outside its first Count names.
#include <array>
#include <string>
#include <string_view>

namespace pd {

constexpr int MaxProfiles = 10;
using TProfileNames = std::array<std::string, MaxProfiles>;

// The profile list as the game keeps it: the names, how many there are, which is current, and
// the current name's copy that greetings, scores and the online table use.
struct TProfileList {
  TProfileNames& Names;
  int& Count;
  int& Current;
  std::string& PlayerName;

  int SafeCount() const;  // Count within 0..10
  bool Contains(int index) const { return index >= 0 && index < SafeCount(); }
  bool CanCreate() const { return SafeCount() < MaxProfiles; }
  // Appends the typed name without its leading and trailing spaces and makes it current; false
  // (nothing changes) when that leaves nothing or the list is full.
  bool Create(std::string_view typed);
  // Deletes the current profile: the one after it takes its place, or the one before it when it
  // was the last. False when the current index names no profile.
  bool DeleteCurrent();
  // Makes the profile at `index` current. An index outside the list (nothing selected) keeps
  // the current profile when it is one, else the first; with no profile the name is empty.
  void Choose(int index);
};

// The text without leading and trailing space characters (code 32; other white space stays).
std::string TrimSpaces(std::string_view text);

}  // namespace pd
