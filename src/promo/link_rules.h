#pragma once
#include <string>
#include <string_view>

namespace pd {

// A file name the promotion page may use: relative, inside the game folder (no "..", no
// drive or root), either separator.
bool IsGameFolderName(std::string_view name);
// A file the promotion page may hand to the desktop: a game-folder name of a kind that only
// shows something (.url, .htm, .html, .txt, .pdf, .png, .jpg), never a program.
bool IsHarmlessLink(std::string_view name);
// Only http and https addresses go to the browser.
bool IsWebAddress(std::string_view text);

// The address of a web link file ("[InternetShortcut]" with a "URL=" line). False when the
// text has no http or https address.
bool ReadLinkFile(std::string_view text, std::string& url);

}  // namespace pd
