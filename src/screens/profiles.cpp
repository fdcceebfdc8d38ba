/*
 * Edits a profile list held through references to the game's own fields. Each operation clamps
 * Count with SafeCount before indexing Names, keeps the names in the first Count slots, and ends
 * by copying the current slot into PlayerName, or emptying it when no profile is left.
 */
#include "screens/profiles.h"

#include <algorithm>

namespace pd {

std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

int TProfileList::SafeCount() const { return std::clamp(Count, 0, MaxProfiles); }

bool TProfileList::Create(std::string_view typed) {
  std::string name = TrimSpaces(typed);
  if (name.empty() || !CanCreate()) return false;
  // Clamping first means an out-of-range Count set elsewhere cannot index past Names; CanCreate
  // already ensured fewer than ten.
  Count = SafeCount();
  Names[size_t(Count)] = name;
  Current = Count;
  Count += 1;
  PlayerName = std::move(name);
  return true;
}

bool TProfileList::DeleteCurrent() {
  if (!Contains(Current)) return false;
  const int count = SafeCount();
  if (Current == count - 1) {
    Names[size_t(Current)].clear();
    if (count > 1) Current -= 1;
  } else {
    // Shifts the later names down one slot; e.g. count 4, Current 1: slots 2 and 3 move to 1 and
    // 2, slot 3 is cleared, and Current now names the next profile.
    for (int i = Current + 1; i < count; ++i) Names[size_t(i - 1)] = std::move(Names[size_t(i)]);
    Names[size_t(count - 1)].clear();
  }
  Count = count - 1;
  PlayerName = Count > 0 ? Names[size_t(Current)] : std::string();
  return true;
}

void TProfileList::Choose(int index) {
  if (Contains(index)) Current = index;
  else if (!Contains(Current)) Current = 0;
  PlayerName = Contains(Current) ? Names[size_t(Current)] : std::string();
}

}  // namespace pd
