#pragma once
// Every control the game looks up by name, with the class it must be. The game checks the
// loaded screens against this table at start-up, and the content compiler checks the screen
// source against it, so a missing or misnamed control is found before anyone plays.
#include <string_view>

namespace pd {

struct TNamedControl {
  std::string_view Name;
  std::string_view ClassName;  // empty: any class (screens and tinted panels)
};

inline constexpr TNamedControl ScreenControls[] = {
    // The screens, one per state that shows one.
    {"scr_exittomm", ""}, {"scr_entername", ""}, {"scr_mainmenu", ""}, {"scr_help", ""},
    {"scr_options", ""}, {"scr_highscore", ""}, {"scr_clear", ""}, {"scr_exitgame", ""},
    {"scr_gameover", ""}, {"scr_choosedif", ""}, {"scr_stagecomplete", ""}, {"scr_create", ""},
    {"scr_change", ""}, {"scr_delete", ""}, {"scr_yourscoreis", ""}, {"scr_sendscore", ""},
    {"scr_sound", ""}, {"scr_graphics", ""}, {"scr_controls", ""}, {"scr_ycountry", ""},
    {"scr_prehistory", ""}, {"m_howtoplay", ""},
    // Buttons, in the order they are bound.
    {"b_mainmenu_startgame", "TGuiButton"}, {"b_mainmenu_highscore", "TGuiButton"},
    {"b_mainmenu_options", "TGuiButton"}, {"b_mainmenu_help", "TGuiButton"},
    {"b_mainmenu_exit", "TGuiButton"}, {"b_mainmenu_presshere", "TGuiButton"},
    {"b_mainmenu_logo", "TGuiButton"},
    {"b_exit_yes", "TGuiButton"}, {"b_exit_no", "TGuiButton"},
    {"b_help_back", "TGuiButton"}, {"b_help_previous", "TGuiButton"}, {"b_help_next", "TGuiButton"},
    {"b_highscore_back", "TGuiButton"}, {"b_highscore_clear", "TGuiButton"},
    {"b_highscore_view", "TGuiButton"}, {"b_highscore_easy", "TGuiButton"},
    {"b_highscore_medium", "TGuiButton"}, {"b_highscore_hard", "TGuiButton"},
    {"b_clear_yes", "TGuiButton"}, {"b_clear_no", "TGuiButton"},
    {"b_change_back", "TGuiButton"}, {"b_change_delete", "TGuiButton"}, {"b_change_create", "TGuiButton"},
    {"b_create_create", "TGuiButton"}, {"b_delete_yes", "TGuiButton"}, {"b_delete_no", "TGuiButton"},
    {"b_entername_create", "TGuiButton"},
    {"b_options_back", "TGuiButton"}, {"b_options_graphics", "TGuiButton"},
    {"b_options_sound", "TGuiButton"}, {"b_options_controls", "TGuiButton"},
    {"b_options_language", "TGuiButton"},
    {"b_sound_back", "TGuiButton"}, {"b_sound_musicmin", "TGuiButton"}, {"b_sound_musicmax", "TGuiButton"},
    {"b_sound_fxmax", "TGuiButton"}, {"b_sound_fxmin", "TGuiButton"},
    {"b_graphics_back", "TGuiButton"}, {"b_fullscreen", "TGuiButton"}, {"b_antialias", "TGuiButton"},
    {"b_controls_back", "TGuiButton"}, {"b_controls_default", "TGuiButton"},
    {"b_exitmm_yes", "TGuiButton"}, {"b_exitmm_no", "TGuiButton"}, {"b_yourscore_next", "TGuiButton"},
    {"b_sendscore_yes", "TGuiButton"}, {"b_sendscore_no", "TGuiButton"},
    {"b_choosedif_back", "TGuiButton"}, {"b_choosedif_easy", "TGuiButton"},
    {"b_choosedif_medium", "TGuiButton"}, {"b_choosedif_hard", "TGuiButton"},
    {"b_stagecomplete_next", "TGuiButton"}, {"b_ycountry_next", "TGuiButton"},
    {"b_prehistory_start", "TGuiButton"}, {"b_prehistory_next", "TGuiButton"},
    {"b_howtoplay_next", "TGuiButton"},
    // Labels the screens write.
    {"hello", "TGuiLabel"}, {"sc_score", "TGuiLabel"}, {"yourscore", "TGuiLabel"}, {"delete_name", "TGuiLabel"},
    {"name1", "TGuiLabel"}, {"name2", "TGuiLabel"}, {"name3", "TGuiLabel"}, {"name4", "TGuiLabel"},
    {"name5", "TGuiLabel"}, {"name6", "TGuiLabel"}, {"name7", "TGuiLabel"}, {"name8", "TGuiLabel"},
    {"name9", "TGuiLabel"}, {"name10", "TGuiLabel"},
    {"score1", "TGuiLabel"}, {"score2", "TGuiLabel"}, {"score3", "TGuiLabel"}, {"score4", "TGuiLabel"},
    {"score5", "TGuiLabel"}, {"score6", "TGuiLabel"}, {"score7", "TGuiLabel"}, {"score8", "TGuiLabel"},
    {"score9", "TGuiLabel"}, {"score10", "TGuiLabel"},
    // The high-score table's tinted panels, edit boxes, the profile list and the gauges.
    {"t1", ""}, {"t2", ""}, {"t3", ""},
    {"edit_name1", "TGuiEdit"}, {"edit_name", "TGuiEdit"}, {"e_ycountry", "TGuiEdit"},
    {"keybox1", "TGuiEdit"}, {"keybox2", "TGuiEdit"}, {"keybox3", "TGuiEdit"}, {"keybox4", "TGuiEdit"},
    {"players", "TGuiListBox"}, {"bar_music", "TGuiGauge"}, {"bar_fx", "TGuiGauge"},
};

}  // namespace pd
