#pragma once
// Where the main window meets the languages: the catalogues of the game folder, the language
// of a first start, the options screen's language button and the file that keeps its choice.
#include <string>
#include <string_view>

namespace pd {

class TForm1;
class TImageStore;

// The name of a picture drawn with words in the player's language: NAME_CODE when the store
// has it, else the English NAME_en, else NAME itself (Russian, the source's).
std::string PictureInLanguage(const TImageStore& images, std::string_view name);

// Reads Locale/*.mo and picks the language: the player's stored choice, else the desktop's.
// Runs once the screens are loaded; shows them, the window caption included, in it.
void StartLanguages(TForm1& form);
// The options screen's language button: the next language, shown at once and kept.
void BindLanguageButton(TForm1& form);
// The promotion page's script in the player's language: wdata\CODE\config.ini when the game
// folder has it, else English's, else the source's.
std::string PromotionScriptInLanguage();

}  // namespace pd
