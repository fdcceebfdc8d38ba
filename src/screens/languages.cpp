/*
 * Keeps the loaded translation catalogues in display order, the selected code and a change
 * counter, and resolves a text through the selected catalogue, then the fallback, then the source
 * itself. LoadFolder feeds Add from the .mo files on disk; the environment or the language file
 * chooses a code that the caller passes to Select. GameLanguages holds the one shared instance
 * that Tr uses.
 */
#include "screens/languages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text_util.h"

namespace pd {
namespace {

// Letters, digits, '_' and '@' only: a code becomes a file name and the language file's line.
bool IsLanguageCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@';
  });
}

// Sort key for Add: source language 0, fallback 1, every other code 2, with ties broken by code
// text.
int OrderRank(std::string_view code) {
  if (code == SourceLanguage) return 0;
  if (code == FallbackLanguage) return 1;
  return 2;
}

}  // namespace

// A known code keeps its slot and only its catalogue changes; a new one is appended and the list
// re-sorted, e.g. adding "de" to [ru, en, fr] gives [ru, en, de, fr].
void TLanguages::Add(std::string code, TMessageCatalogue catalogue) {
  for (TEntry& entry : Entries)
    if (entry.Code == code) {
      entry.Catalogue = std::move(catalogue);
      return;
    }
  Entries.push_back({std::move(code), std::move(catalogue)});
  std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& a, const TEntry& b) {
    const int ra = OrderRank(a.Code), rb = OrderRank(b.Code);
    return ra != rb ? ra < rb : a.Code < b.Code;
  });
}

void TLanguages::LoadFolder(const std::string& folder, std::vector<std::string>& problems) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  if (error) return;
  for (; it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    // Only the exact ".mo" extension counts, and the stem is the code, so "de.mo" loads as "de".
    if (path.extension() != ".mo") continue;
    const std::string code = path.stem().string();
    if (!IsLanguageCode(code)) continue;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TMessageCatalogue catalogue;
    std::string why;
    // A file that could not be opened has its fail bit without end of file, so it is reported and
    // its catalogue is not added.
    if (!in.good() && !in.eof()) {
      problems.push_back(path.string() + ": cannot be read");
    } else if (!ReadMessageCatalogue(bytes, catalogue, why)) {
      problems.push_back(path.string() + ": " + why);
    } else {
      if (catalogue.Unshowable > 0)
        problems.push_back(path.string() + ": " + std::to_string(catalogue.Unshowable) +
                           " texts use letters outside code page 1251 and are shown in English");
      Add(code, std::move(catalogue));
    }
  }
}

void TLanguages::Clear() {
  Entries.clear();
  CurrentCode.clear();
  ++Changes;
}

const TLanguages::TEntry* TLanguages::Find(std::string_view code) const {
  for (const TEntry& entry : Entries)
    if (entry.Code == code) return &entry;
  return nullptr;
}

bool TLanguages::Has(std::string_view code) const { return Find(code) != nullptr; }

std::vector<std::string> TLanguages::Codes() const {
  std::vector<std::string> out;
  for (const TEntry& entry : Entries) out.push_back(entry.Code);
  return out;
}

std::string TLanguages::NextAfter(std::string_view code) const {
  // No catalogues give the empty code; an unknown code restarts at the first entry and the last
  // wraps, e.g. [ru, en, de] after "de" gives "ru".
  if (Entries.empty()) return {};
  for (size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].Code == code) return Entries[(i + 1) % Entries.size()].Code;
  return Entries.front().Code;
}

std::string TLanguages::NameOf(std::string_view code) const {
  // TRANSLATORS: the name of your language, in your language ("English", "Deutsch").
  static const std::string key = L1251(TrNoop("Русский"));
  if (const TEntry* entry = Find(code)) {
    const auto it = entry->Catalogue.Texts.find(key);
    if (it != entry->Catalogue.Texts.end()) return it->second;
  }
  return std::string(code);
}

bool TLanguages::Select(std::string_view code) {
  if (!Find(code)) return false;
  // The counter moves only on a real change, so reselecting the current language leaves translated
  // texts valid.
  if (CurrentCode != code) {
    CurrentCode = std::string(code);
    ++Changes;
  }
  return true;
}

std::string TLanguages::TranslateIn(std::string_view code, std::string_view source) const {
  const std::string key(source);
  // The chosen catalogue first, then the fallback's; a code that is not loaded gives a null entry
  // and is skipped.
  for (const TEntry* entry : {Find(code), Find(FallbackLanguage)}) {
    if (!entry) continue;
    const auto it = entry->Catalogue.Texts.find(key);
    if (it != entry->Catalogue.Texts.end()) return it->second;
  }
  return key;
}

std::vector<std::string> LocaleLanguageCodes(std::string_view value) {
  // language[_territory][.codeset][@modifier]
  const size_t cut = value.find_first_of(".@");
  std::string_view name = value.substr(0, cut);
  if (name.empty() || name == "C" || name == "POSIX") return {};
  std::vector<std::string> out{std::string(name)};
  const size_t underscore = name.find('_');
  if (underscore != std::string_view::npos && underscore > 0) out.emplace_back(name.substr(0, underscore));
  return out;
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const TLanguages& languages) {
  auto known = [&](std::string_view value) -> std::string {
    for (const std::string& code : LocaleLanguageCodes(value))
      if (languages.Has(code)) return code;
    return {};
  };
  auto fallback = [&]() -> std::string {
    return languages.Has(FallbackLanguage) ? std::string(FallbackLanguage) : std::string();
  };
  // The locale that decides the messages: LC_ALL, else LC_MESSAGES, else LANG.
  std::string_view locale;
  // A set but empty variable is passed over, so LANG decides when LC_ALL is empty.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = getenv(name); value && *value) {
      locale = value;
      break;
    }
  // LANGUAGE first (gettext itself ignores it under the "C" locale; a player who sets it means it).
  if (const char* list = getenv("LANGUAGE"); list && *list) {
    // Items are tried in list order; an empty item, as between "de::fr", yields no codes and is
    // passed over.
    std::string_view rest = list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      if (std::string code = known(rest.substr(0, colon)); !code.empty()) return code;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  // The locale decides only when no LANGUAGE item is loaded; with no locale set the view is empty
  // and yields nothing.
  if (std::string code = known(locale); !code.empty()) return code;
  return fallback();
}

std::string ReadLanguageFile(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r' || bytes.back() == ' ')) bytes.remove_suffix(1);
  // Trailing line feeds, carriage returns and spaces are stripped, so "de\r\n" reads as "de";
  // leading ones are not, so " de" reads as empty.
  return IsLanguageCode(bytes) ? std::string(bytes) : std::string();
}

std::string LanguageFileBytes(std::string_view code) { return std::string(code) + "\n"; }

TLanguages& GameLanguages() {
  static TLanguages languages;
  return languages;
}

std::string Tr(std::string_view utf8) { return GameLanguages().Translate(Utf8ToCp1251(utf8)); }

}  // namespace pd
