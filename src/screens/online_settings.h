#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

// Where the online scores go. The score service must agree on both values (and on the
// encoder's alphabet). An empty address: no score service is configured, and nothing is sent.
struct TOnlineSettings {
  std::string BaseAddress;  // scheme, host, port and path prefix, no trailing "/"
  char KeyChar = 'Q';
};

// The player's (or a distribution's) file "score-service.conf" in the user's data folder:
// lines "name = value"; blank lines and lines starting with "#" are skipped.
//   address = https://scores.example.org    the service's base address
//   key = Q                                  the payload's key character
//   allow-plain-http = yes|no                plain http to a host that is not this machine
struct TScoreServiceFile {
  std::optional<std::string> Address;
  std::optional<char> Key;
  bool AllowPlainHttp = false;
};
inline constexpr std::string_view ScoreServiceFileName = "score-service.conf";
inline constexpr size_t ScoreServiceFileMaxBytes = 4096;

// False, with the line and what is wrong with it in `why`, for a file that is not of that form
// (an unknown or repeated name, a key that is not one printable ASCII character, a yes/no
// that is neither). The address itself is checked when it is chosen.
bool ParseScoreServiceFile(std::string_view text, TScoreServiceFile& out, std::string& why);

// Every place the address and key can come from, the first one set winning: the environment
// (PLOTDEFENDER_SCORE_SERVICE, PLOTDEFENDER_SCORE_KEY; empty counts as unset), the file, and
// what the game was built with.
struct TScoreServiceSources {
  std::optional<std::string> EnvAddress, EnvKey;
  std::optional<TScoreServiceFile> File;
  std::string BuiltAddress;
  char BuiltKey = 'Q';
};
inline constexpr std::string_view ScoreServiceVariable = "PLOTDEFENDER_SCORE_SERVICE";
inline constexpr std::string_view ScoreKeyVariable = "PLOTDEFENDER_SCORE_KEY";

// The settings the game uses. An address that is not a strict http(s) base address, or plain
// http to anything but this machine (localhost, 127.0.0.0/8, ::1) without "allow-plain-http =
// yes" in the file, leaves no service configured; each such refusal adds a line to `notes`.
TOnlineSettings ChooseOnlineSettings(const TScoreServiceSources& sources, std::vector<std::string>& notes);

}  // namespace pd
