#pragma once
// A translation catalogue as msgfmt writes it (GNU .mo): the game's texts keyed by their
// Russian source text. The game draws code page 1251, so both sides are turned into it when
// the catalogue is read.
#include <string>
#include <string_view>
#include <unordered_map>

namespace pd {

struct TMessageCatalogue {
  std::string Language;  // the header's "Language:" field, e.g. "en"; may be empty
  std::unordered_map<std::string, std::string> Texts;  // code page 1251 source -> translation
  // Translations left out because a letter of theirs is not in code page 1251 (the game's fonts
  // have no other): the player reads those texts in English.
  int Unshowable = 0;
};

// Reads a .mo file's bytes (either byte order). False with a reason on anything that is not a
// well-formed catalogue in UTF-8: a short or overlapping table, a string past the end, a
// charset other than UTF-8. Untranslated, fuzzy-empty, plural and context entries are skipped
// (the game has none); a translation with a letter code page 1251 lacks is left out and counted,
// so that no player sees a '?' in place of a letter.
bool ReadMessageCatalogue(std::string_view bytes, TMessageCatalogue& out, std::string& error);

}  // namespace pd
