#include "app/language_links.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/content_names.h"
#include "app/main_window.h"
#include "app/screen_texts.h"
#include "platform/file_replace.h"
#include "platform/paths.h"
#include "platform/text_util.h"
#include "promo/share_screen.h"
#include "screens/languages.h"

namespace pd {
namespace {

constexpr std::string_view LanguageButton = "b_options_language";
constexpr std::string_view WindowCaption = TrNoop("Грядочный Переполох");
// The name the high-score tables of a first start are filled with (screens/high_scores.cpp).
constexpr std::string_view DefaultHighScoreName = TrNoop("Пуня");
constexpr std::string_view SettingsFile = "Config.cfg";
// The choice file holds a language code and a line end; anything longer is not read.
constexpr size_t LanguageFileMaxBytes = 256;
// The message boxes' title, marked here for the catalogue.
static_assert(TForm1::ApplicationTitle == TrNoop("Грядочный переполох"));

// The one GUI tree the game shows: its texts as the screen file gave them.
TScreenTexts& ShownTexts() {
  static TScreenTexts texts;
  return texts;
}

void Report(const std::string& line) {
  std::fprintf(stderr, "plotdefender: %s\n", line.c_str());
  std::fflush(stderr);
}

// "Language: English", in the language it names.
std::string LanguageCaption(const TLanguages& languages) {
  return Tr("Язык") + ": " + languages.NameOf(languages.Current());
}

void ShowLanguage(TForm1& form) {
  TLanguages& languages = GameLanguages();
  ShownTexts().Show(languages, languages.Current());
  form.Host.SetCaption(Tr(WindowCaption));
  // The main menu's logo; the logo screen's sprite takes its picture when it is made.
  if (TGuiControl* logo = form.GuiBase.FindControl("b_mainmenu_logo"))
    if (const int index = form.Images.IndexOf(PictureInLanguage(form.Images, LogoImage)); index >= 0)
      logo->SetProperty("ImageIndex", int64_t(index));
  if (TGuiControl* button = form.GuiBase.FindControl(LanguageButton)) {
    button->SetProperty("Caption", LanguageCaption(languages));
    // With one language or none there is nothing to choose.
    button->SetEnabled(languages.Codes().size() > 1);
  }
}

std::string StoredLanguage() {
  const std::string path = WritablePath(LanguageFileName);
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return {};
  std::string bytes;
  if (!ReadFileUpTo(path, LanguageFileMaxBytes, bytes)) {
    Report("the language file " + path + " cannot be read; the desktop's language is used");
    return {};
  }
  return ReadLanguageFile(bytes);
}

void StoreLanguage(std::string_view code) {
  std::string error;
  if (!ReplaceFileContents(WritablePath(LanguageFileName), LanguageFileBytes(code), error))
    Report("the language is not kept for the next start: " + error);
}

}  // namespace

std::string PictureInLanguage(const TImageStore& images, std::string_view name) {
  const std::string& code = GameLanguages().Current();
  if (code.empty() || code == SourceLanguage) return std::string(name);
  for (std::string_view language : {std::string_view(code), FallbackLanguage}) {
    std::string localized = std::string(name) + "_" + std::string(language);
    if (images.IndexOf(localized) >= 0) return localized;
  }
  return std::string(name);
}

std::string PromotionScriptInLanguage() {
  const std::string& code = GameLanguages().Current();
  if (!code.empty() && code != SourceLanguage)
    for (std::string_view language : {std::string_view(code), FallbackLanguage}) {
      const std::string script = "wdata\\" + std::string(language) + "\\config.ini";
      if (FileExists(script)) return script;
    }
  return std::string(ShareScriptFile);
}

void StartLanguages(TForm1& form) {
  TLanguages& languages = GameLanguages();
  languages.Clear();
  std::vector<std::string> problems;
  languages.LoadFolder(std::string(LocaleFolder), problems);
  for (const std::string& problem : problems) Report("a translation is left out: " + problem);
  const std::string stored = StoredLanguage();
  if (stored.empty() || !languages.Select(stored))
    languages.Select(LanguageFromEnvironment([](const char* name) { return std::getenv(name); }, languages));
  ShownTexts().Remember(form.GuiBase.Taskbar());
  ShowLanguage(form);
  // A first start's tables are filled with a made-up player: named in the player's language.
  std::error_code missing;
  if (!std::filesystem::exists(WritablePath(SettingsFile), missing)) {
    const std::string source = L1251(DefaultHighScoreName), name = Tr(DefaultHighScoreName);
    for (auto& table : form.HighScoreTables)
      for (auto& row : table)
        if (row.Name == source) row.Name = name;
  }
}

void BindLanguageButton(TForm1& form) {
  TGuiControl* button = form.GuiBase.FindControl(LanguageButton);
  if (!button) return;
  button->OnClick = [&form](TGuiControl*) {
    TLanguages& languages = GameLanguages();
    if (!languages.Select(languages.NextAfter(languages.Current()))) return;
    form.PlaySound("check");
    ShowLanguage(form);
    if (form.ShareScreen) form.ShareScreen->Load(form.Fonts, PromotionScriptInLanguage());
    StoreLanguage(languages.Current());
  };
}

}  // namespace pd
