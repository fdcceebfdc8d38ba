#pragma once
// The screen file: one byte stream of nested control records (class, properties by name,
// children), read once at start-up into the GUI root. Format in docs/formats.md.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "gui/gui_control.h"

namespace pd {

constexpr int ScreenFileMaxDepth = 32;

// Reads one child list into `into`. On bad bytes it stops, keeps what it made so far and
// says where: "offset 123: unknown class \"TGuiFoo\"".
bool LoadScreenStream(TGuiControl& into, std::span<const uint8_t> bytes, std::string& error);
// The whole file by path; the error starts with the path.
bool LoadScreenFile(TGuiControl& into, const std::string& path, std::string& error);

// What the content compiler writes: a tree of records with their property values.
struct TScreenProperty {
  std::string Name;
  uint8_t Kind = pkText;
  std::variant<std::string, TGuiFill, TGuiFont> Value;
};
struct TScreenRecord {
  std::string ClassName;
  std::vector<TScreenProperty> Properties;
  std::vector<TScreenRecord> Children;
};
std::vector<uint8_t> WriteScreenFile(const std::vector<TScreenRecord>& roots);

}  // namespace pd
