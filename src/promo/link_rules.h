#pragma once
#include <string>
#include <string_view>

#include "platform/web_address.h"

namespace pd {

// A file name the promotion page may use: relative, inside the game folder (no "..", no
// drive or root), either separator.
bool IsGameFolderName(std::string_view name);
// A file the promotion page may hand to the desktop: a game-folder name of a kind that only
// shows something (.url, .htm, .html, .txt, .pdf, .png, .jpg), never a program.
bool IsHarmlessLink(std::string_view name);
// The name ends in `kind` (".url"), in any letter case, after at least one other character.
bool HasKind(std::string_view name, std::string_view kind);

// The address of a web link file ("[InternetShortcut]" with a "URL=" line). False when the
// text has no http or https address.
bool ReadLinkFile(std::string_view text, std::string& url);

}  // namespace pd
