#pragma once
#include <array>
#include <string_view>

namespace pd {

// The game's read-only record archives, as game file names (ResolvePath).
inline constexpr std::string_view MainArchiveFile = "Data\\data.vda";
inline constexpr std::string_view GuiArchiveFile = "Data\\gdata.vda";

// The pictures, fonts and particle effects the main window asks for by name. A name here
// must be in the archives of every game folder (the content test checks the built one).
inline constexpr std::string_view MenuBackdropImage = "bg";
inline constexpr std::string_view MenuForegroundImage = "back";  // over the clouds
inline constexpr std::string_view MenuCloudImage = "fly";
inline constexpr std::string_view LogoImage = "logo";
// The title logo drawn in English (tools/art/logo_svg.py); see PictureInLanguage.
inline constexpr std::string_view LogoImageEnglish = "logo_en";
inline constexpr std::string_view ParticleSheetImage = "particles";
inline constexpr std::string_view EndGameBackdropImage = "endgame_bg";
inline constexpr std::string_view EndGameForegroundImage = "endgame";
inline constexpr std::array<std::string_view, 4> HelpPageImages{"helpscreen1", "helpscreen2", "helpscreen3",
                                                                "helpscreen4"};
inline constexpr std::array<std::string_view, 4> StoryPageImages{"preh0", "preh1", "preh2", "preh3"};

inline constexpr std::string_view TitleFont = "menufont";     // "Пауза", the level caption
inline constexpr std::string_view StoryFont = "font_buttons";  // the story's lines

inline constexpr std::string_view LifeChangeEffect = "life_change.pss";

}  // namespace pd
