/*
 * Turns a test script of "FRAME device action args" lines into input events for a snapshot run.
 * Each line becomes one event, with key and pad button names mapped to codes. A malformed line
 * stops parsing with its line number. Events are appended to the caller's vector, which is then
 * stably sorted by frame, so events on the same frame keep their written order.
 */
#include "pdsnap/key_script.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>

namespace pdsnap {
namespace {

bool KeyFromName(const std::string& name, int& key) {
  // Names map to Windows virtual-key codes, for example 27 for escape and 37–40 for the arrows;
  // lookup ignores case.
  static const std::map<std::string, int> names = {
      {"esc", 27},  {"escape", 27}, {"enter", 13}, {"return", 13}, {"space", 32}, {"left", 37},
      {"up", 38},   {"right", 39},  {"down", 40},  {"f1", 112},    {"pause", 19}, {"tab", 9},
      {"shift", 16}, {"ctrl", 17},  {"backspace", 8}};
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (auto it = names.find(lower); it != names.end()) {
    key = it->second;
    return true;
  }
  // A single letter or digit is its own code, with letters upper-cased, so "a" gives 65.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    key = std::toupper(static_cast<unsigned char>(name[0]));
    return true;
  }
  // Otherwise the name is a decimal code from 1 to 255. stoi throws on non-numbers and on
  // overflow, and both give false.
  try {
    size_t used = 0;
    key = std::stoi(name, &used);
    return used == name.size() && key > 0 && key < 256;
  } catch (...) {
    return false;
  }
}

bool PadButtonFromName(const std::string& name, int& button) {
  static const char* const names[] = {"up", "down", "left", "right", "a", "b", "x", "y", "start", "back"};
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (int i = 0; i < int(std::size(names)); ++i)
    if (lower == names[i]) {
      button = i;  // in the order of pd::TPadButton
      return true;
    }
  return false;
}

}  // namespace

// True when any event plugs in a pad.
bool UsesPad(const std::vector<TScriptEvent>& events) {
  for (const TScriptEvent& e : events)
    if (e.Kind == TScriptEvent::PadPlug) return true;
  return false;
}

bool ParseKeyScript(const std::string& text, std::vector<TScriptEvent>& events, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Everything after '#' is dropped, so typed text and names cannot contain '#'.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string device, action;
    TScriptEvent e;
    // A line without a leading frame number is an error unless it is blank.
    if (!(words >> e.Frame)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(lineNo) + ": expected a frame number";
      return false;
    }
    words >> device >> action;
    // Negative frames are refused.
    bool ok = e.Frame >= 0;
    if (ok && device == "key" && (action == "down" || action == "up")) {
      std::string name;
      // The kind is set even when the name fails, but the event is then discarded.
      ok = bool(words >> name) && KeyFromName(name, e.Key);
      e.Kind = action == "down" ? TScriptEvent::KeyDown : TScriptEvent::KeyUp;
    } else if (ok && device == "mouse" && (action == "down" || action == "up" || action == "move")) {
      ok = bool(words >> e.X >> e.Y);
      e.Kind = action == "down" ? TScriptEvent::MouseDown
               : action == "up" ? TScriptEvent::MouseUp
                                : TScriptEvent::MouseMove;
    } else if (ok && device == "type") {
      // The text is the rest of the line as written, inner and trailing blanks included.
      const size_t at = line.find("type");
      // The first "type" in the line is the device word, since only the frame number comes before
      // it.
      e.Text = line.substr(at + 4);
      // Exactly one separating blank is removed, so "10 type  hi " gives " hi ".
      if (!e.Text.empty() && e.Text[0] == ' ') e.Text.erase(0, 1);
      if (!e.Text.empty() && e.Text.back() == '\r') e.Text.pop_back();
      e.Kind = TScriptEvent::Type;
      ok = !e.Text.empty();
    } else if (ok && device == "pad" && (action == "plug" || action == "unplug")) {
      e.Kind = action == "plug" ? TScriptEvent::PadPlug : TScriptEvent::PadUnplug;
    } else if (ok && device == "pad" && (action == "down" || action == "up")) {
      std::string name;
      ok = bool(words >> name) && PadButtonFromName(name, e.Key);
      e.Kind = action == "down" ? TScriptEvent::PadDown : TScriptEvent::PadUp;
    } else if (ok && device == "pad" && action == "stick") {
      // Stick axes must fit a signed 16-bit value.
      ok = bool(words >> e.X >> e.Y) && e.X >= -32768 && e.X <= 32767 && e.Y >= -32768 && e.Y <= 32767;
      e.Kind = TScriptEvent::PadStick;
    } else if (ok && device == "click") {
      e.Control = action;
      e.Kind = TScriptEvent::Click;
      ok = !action.empty();
    } else {
      ok = false;
    }
    // Words after the expected ones are ignored on every kind of line.
    if (!ok) {
      error = "line " + std::to_string(lineNo) + ": expected 'FRAME key down|up NAME', 'FRAME mouse down|up|move X Y', 'FRAME click CONTROL', 'FRAME type TEXT' or 'FRAME pad plug|unplug|down BUTTON|up BUTTON|stick X Y'";
      return false;
    }
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TScriptEvent& a, const TScriptEvent& b) { return a.Frame < b.Frame; });
  return true;
}

}  // namespace pdsnap
