/*
 * Builds the two fixed key sets, turns key codes into display names and moves bound keys between
 * the two free sets that TFreeKeys points to. GiveKeyBack and TakeKey pick the set by the same
 * test: the bindable special codes come first, then the upper-case character of the low byte
 * through CharKeyOf. A key given back therefore lands in the set it was taken from.
 */
#include "gui/key_names.h"

#include "screens/languages.h"

namespace pd {
namespace {

// The upper-case character a code names when it is one of CharKeySet, or -1.
int CharKeyOf(int64_t code) {
  // Only the low byte counts, and lower-case letters fold to upper case: 353 has low byte 97, 'a',
  // and yields 65.
  int c = int(uint64_t(code) & 0xFF);
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return CharKeySet().test(size_t(c)) ? c : -1;
}

}  // namespace

// The set is built anew on every call, including once per CharKeyOf lookup.
TKeySet CharKeySet() {
  TKeySet s;
  s.set(39);
  for (int k = 42; k <= 57; ++k) s.set(size_t(k));
  s.set(59);
  s.set(61);
  for (int k = 65; k <= 93; ++k) s.set(size_t(k));
  s.set(96);
  return s;
}

TKeySet SpecialKeySet() {
  TKeySet s;
  for (int k : {9, 16, 17, 19, 45, 46}) s.set(size_t(k));
  for (int k = 32; k <= 40; ++k) s.set(size_t(k));
  return s;
}

// 19 is in SpecialKeySet but not here, so GiveKeyBack and TakeKey leave it out of both sets.
bool IsBindableSpecialKey(int64_t code) {
  return code == 9 || code == 16 || code == 17 || (code >= 32 && code <= 40) || code == 45 || code == 46;
}

std::string KeyName(int64_t code) {
  switch (code) {
    case 9: return std::string(TrNoop("Tab"));
    case 16: return std::string(TrNoop("Shift"));
    case 17: return std::string(TrNoop("Ctrl"));
    case 32: return std::string(TrNoop("Space"));
    case 33: return std::string(TrNoop("PageUp"));
    case 34: return std::string(TrNoop("PageDown"));
    case 35: return std::string(TrNoop("End"));
    case 36: return std::string(TrNoop("Home"));
    case 37: return std::string(TrNoop("Left"));
    case 38: return std::string(TrNoop("Up"));
    case 39: return std::string(TrNoop("Right"));
    case 40: return std::string(TrNoop("Down"));
    case 45: return std::string(TrNoop("Insert"));
    case 46: return std::string(TrNoop("Delete"));
    default: break;
  }
  // Only the low byte names a character (CharKeySet holds no lower-case letter).
  const int c = int(uint64_t(code) & 0xFF);
  // No folding happens here, so 353, with low byte 'a', has no name.
  return CharKeySet().test(size_t(c)) ? std::string(1, char(c)) : std::string();
}

void GiveKeyBack(int64_t code, const TFreeKeys& keys) {
  if (IsBindableSpecialKey(code)) {
    // A null set pointer turns the call into a no-op.
    if (keys.Specials) keys.Specials->set(size_t(code));
  } else if (const int c = CharKeyOf(code); c >= 0 && keys.Letters) {
    keys.Letters->set(size_t(c));
  }
}

void TakeKey(int64_t code, const TFreeKeys& keys) {
  if (IsBindableSpecialKey(code)) {
    if (keys.Specials) keys.Specials->reset(size_t(code));
  } else if (const int c = CharKeyOf(code); c >= 0 && keys.Letters) {
    keys.Letters->reset(size_t(c));
  }
}

}  // namespace pd
