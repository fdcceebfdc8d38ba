#pragma once
// The languages the game speaks: one translation catalogue per language, found in the game
// folder's Locale/ as CODE.mo, and the one the player reads now. Every text is keyed by its
// Russian source text; a text a catalogue lacks is shown in English where English has it,
// else as the source.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/message_catalogue.h"

namespace pd {

inline constexpr std::string_view LocaleFolder = "Locale";
inline constexpr std::string_view LanguageFileName = "Language.cfg";
inline constexpr std::string_view SourceLanguage = "ru";
inline constexpr std::string_view FallbackLanguage = "en";

class TLanguages {
 public:
  // Adds (or replaces) the catalogue of a language.
  void Add(std::string code, TMessageCatalogue catalogue);
  // Reads every CODE.mo of a folder. A catalogue that cannot be read is left out and named in
  // `problems`, as are texts it has in letters the game cannot show; a missing folder is no
  // catalogue at all (the game then shows its source texts).
  void LoadFolder(const std::string& folder, std::vector<std::string>& problems);
  void Clear();

  bool Has(std::string_view code) const;
  // Russian, English, then the rest by code: the order of the options screen's choice.
  std::vector<std::string> Codes() const;
  // The language after `code` in that order, round to the first.
  std::string NextAfter(std::string_view code) const;
  // The language's own name, as its catalogue gives the source's "Русский", else its code.
  std::string NameOf(std::string_view code) const;

  const std::string& Current() const { return CurrentCode; }
  // False (nothing changes) for a language without a catalogue.
  bool Select(std::string_view code);
  // Counts the changes of language, so that whoever keeps translated texts knows they are old.
  int Generation() const { return Changes; }

  // Code page 1251 in and out.
  std::string Translate(std::string_view source) const { return TranslateIn(CurrentCode, source); }
  std::string TranslateIn(std::string_view code, std::string_view source) const;

 private:
  struct TEntry {
    std::string Code;
    TMessageCatalogue Catalogue;
  };
  const TEntry* Find(std::string_view code) const;
  std::vector<TEntry> Entries;
  std::string CurrentCode;
  int Changes = 0;
};

// The language code a locale value names: "ru_RU.UTF-8" -> "ru", "pt_BR" -> "pt_BR" and "pt";
// empty for "C" and "POSIX". The codes are tried in the order given.
std::vector<std::string> LocaleLanguageCodes(std::string_view value);

// The language a first start speaks, as the desktop asks: LANGUAGE (a list, the first known
// language wins), else the first of LC_ALL, LC_MESSAGES and LANG that is set. A language the
// game has is taken; any other (or none) is English; without English, the source.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const TLanguages& languages);

// The small file beside the settings that keeps the player's choice: the code and a line feed.
// Reading gives the code, or empty for anything else (the choice is then made afresh).
std::string ReadLanguageFile(std::string_view bytes);
std::string LanguageFileBytes(std::string_view code);

// The game's languages, shared by everything that shows a text.
TLanguages& GameLanguages();

// A text of the program's source in the player's language: UTF-8 in, code page 1251 out.
std::string Tr(std::string_view utf8);
// Marks a text for the catalogue where it is defined; the translation happens where it is shown.
constexpr std::string_view TrNoop(std::string_view utf8) { return utf8; }

}  // namespace pd
