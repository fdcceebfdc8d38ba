#pragma once
// Where the main window meets the languages: the catalogues of the game folder, the language
// of a first start, the options screen's language button and the file that keeps its choice.
namespace pd {

class TForm1;

// Reads Locale/*.mo and picks the language: the player's stored choice, else the desktop's.
// Runs once the screens are loaded; shows them, the window caption included, in it.
void StartLanguages(TForm1& form);
// The options screen's language button: the next language, shown at once and kept.
void BindLanguageButton(TForm1& form);

}  // namespace pd
