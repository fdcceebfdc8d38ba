/*
 * Reads the score service file line by line into optional fields, then merges it with environment
 * and built-in values into TOnlineSettings, noting in `notes` each value it refuses. An empty
 * BaseAddress in the result means no service is used.
 */
#include "screens/online_settings.h"

#include "platform/web_address.h"

namespace pd {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// One printable ASCII character other than a space, as the service's --key takes it.
bool KeyCharFrom(std::string_view text, char& key) {
  // Exactly one byte from '!' to '~'; a space, an empty value or two characters are refused.
  if (text.size() != 1 || text[0] < 0x21 || text[0] > 0x7E) return false;
  key = text[0];
  return true;
}

}  // namespace

bool ParseScoreServiceFile(std::string_view text, TScoreServiceFile& out, std::string& why) {
  out = {};
  bool seenAllow = false;
  int lineNumber = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted too, so the number in an error matches the file's own
    // line.
    ++lineNumber;
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::string at = "line " + std::to_string(lineNumber) + ": ";
    for (unsigned char c : line)
      if (c < 0x20 && c != '\t') return why = at + "a control character", false;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return why = at + "not \"name = value\"", false;
    const std::string_view name = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (name == "address") {
      if (out.Address) return why = at + "a second address", false;
      // An empty value such as "address =" is stored, but ChooseOnlineSettings treats it as unset.
      out.Address = std::string(value);
    } else if (name == "key") {
      char key = 0;
      if (out.Key) return why = at + "a second key", false;
      if (!KeyCharFrom(value, key)) return why = at + "the key is not one printable ASCII character", false;
      out.Key = key;
    } else if (name == "allow-plain-http") {
      if (seenAllow) return why = at + "a second allow-plain-http", false;
      seenAllow = true;
      if (value == "yes") out.AllowPlainHttp = true;
      else if (value != "no") return why = at + "allow-plain-http is neither yes nor no", false;
    } else {
      return why = at + "unknown setting \"" + std::string(name) + "\"", false;
    }
  }
  why.clear();
  return true;
}

TOnlineSettings ChooseOnlineSettings(const TScoreServiceSources& sources, std::vector<std::string>& notes) {
  TOnlineSettings settings;
  const auto set = [](const std::optional<std::string>& v) { return v && !v->empty(); };
  const TScoreServiceFile* file = sources.File ? &*sources.File : nullptr;

  // Key order: the file's key over the built one, and a valid environment key over both; an
  // invalid one is noted and the earlier choice kept.
  settings.KeyChar = file && file->Key ? *file->Key : sources.BuiltKey;
  if (set(sources.EnvKey)) {
    char key = 0;
    if (KeyCharFrom(*sources.EnvKey, key)) settings.KeyChar = key;
    else notes.push_back(std::string(ScoreKeyVariable) + " is not one printable ASCII character; it is not used");
  }

  std::string address, from;
  // Address order: environment, then file, then built-in; an empty value at a step counts as not
  // given.
  if (set(sources.EnvAddress)) {
    address = *sources.EnvAddress;
    from = std::string(ScoreServiceVariable);
  } else if (file && set(file->Address)) {
    address = *file->Address;
    from = std::string(ScoreServiceFileName);
  } else {
    address = sources.BuiltAddress;
    from = "the address the game was built with";
  }
  // The key is already set here even when no address follows.
  if (address.empty()) return settings;  // none configured

  TWebAddress parsed;
  std::string why;
  if (!ParseWebAddress(address, parsed, why)) {
    notes.push_back("the score service address from " + from + " is refused (" + why + "); no score service is used");
    return settings;
  }
  // Only the file can allow plain http, so an http address to another machine coming from the
  // environment is refused unless the file says yes.
  const bool allowPlain = file && file->AllowPlainHttp;
  if (parsed.Scheme == "http" && !IsLoopbackHost(parsed.Host) && !allowPlain) {
    notes.push_back("the score service address from " + from + " is refused: plain http only to this machine "
                    "unless " + std::string(ScoreServiceFileName) + " says allow-plain-http = yes; use https");
    return settings;
  }
  settings.BaseAddress = WebAddressText(parsed);
  return settings;
}

}  // namespace pd
