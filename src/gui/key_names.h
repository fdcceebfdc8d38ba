#pragma once
// Key codes as the controls screen shows and binds them: display names, the two fixed key sets
// and which free set a bound key belongs to.
#include <bitset>
#include <cstdint>
#include <string>

namespace pd {

using TKeySet = std::bitset<256>;

// Codes shown as their own character: apostrophe, '*' to '9', ';', '=', 'A' to ']', '`'.
TKeySet CharKeySet();
// Tab, Shift, Ctrl, Pause, Space, PageUp, PageDown, End, Home, the arrows, Insert, Delete.
TKeySet SpecialKeySet();

// "Space", "Left", "A", ...; empty for a code with no name (Pause among them).
std::string KeyName(int64_t code);

// The keys not bound to an action; the main window owns both sets.
struct TFreeKeys {
  TKeySet* Letters = nullptr;
  TKeySet* Specials = nullptr;
};

// A bound key goes back to its free set, or comes out of it. Special keys are 9, 16, 17,
// 32..40, 45 and 46; any other code counts by its upper-case character when that is in
// CharKeySet; other codes belong to neither set.
void GiveKeyBack(int64_t code, const TFreeKeys& keys);
void TakeKey(int64_t code, const TFreeKeys& keys);
bool IsBindableSpecialKey(int64_t code);

}  // namespace pd
