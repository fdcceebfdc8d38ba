/*
 * Binds each declared own property to a pointer into the control's data, so reading or writing a
 * property needs no code per control. AddField gives each field the next id, and FindField maps an
 * id back to its slot. GetValue, SetValue, GetFill and GetFont convert through that slot, and
 * defer to TGuiControl for any id outside the list.
 */
#include "gui/gui_field_control.h"

namespace pd {

void TGuiFieldControl::AddField(std::string name, uint8_t kind, std::string description, TField field) {
  // The id is taken before the push, so the first field gets GuiOwnIdBase and the second
  // GuiOwnIdBase + 1. DeclareProperties clears Fields, so a new declaration numbers from the base
  // again.
  AddProperty(std::move(name), kind, std::move(description), GuiOwnIdBase + uint32_t(Fields.size()));
  Fields.push_back(field);
}

const TGuiFieldControl::TField* TGuiFieldControl::FindField(uint32_t id) const {
  // An id below the base is rejected first, so the unsigned subtraction cannot wrap.
  if (id < GuiOwnIdBase || id - GuiOwnIdBase >= Fields.size()) return nullptr;
  return &Fields[id - GuiOwnIdBase];
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      // CR LF counts as one break, and a lone CR or LF each ends a line, so "a\n\nb" gives three
      // lines with an empty middle one.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A last line with no terminator is kept only if it is non-empty, so "a\r\n" gives one line;
  // this matches the CR LF that GetValue appends after every line.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void TGuiFieldControl::GetValue(uint32_t id, TGuiValue& value) const {
  const TField* field = FindField(id);
  if (!field) return TGuiControl::GetValue(id, value);
  std::visit(
      [&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, TColor>)
          value = int64_t(*p);
        else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>)
          value = *p;
        else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          std::string text;
          for (const std::string& line : *p) text += line + "\r\n";
          value = text;
        } else
          value = int64_t(0);
      },
      *field);
}

bool TGuiFieldControl::SetValue(uint32_t id, const TGuiValue& value) {
  const TField* field = FindField(id);
  if (!field) return TGuiControl::SetValue(id, value);
  const bool ok = std::visit(
      [&](auto* p) -> bool {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, int32_t>) return ValueToInt32(value, *p);
        else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, TColor>) {
          int64_t wide = 0;
          if (!ValueToInt64(value, wide)) return false;
          *p = T(uint64_t(wide));
          return true;
        } else if constexpr (std::is_same_v<T, bool>) return ValueToBool(value, *p);
        else if constexpr (std::is_same_v<T, double>) return ValueToDouble(value, *p);
        else if constexpr (std::is_same_v<T, std::string>) return *p = ValueToText(value), true;
        else if constexpr (std::is_same_v<T, std::vector<std::string>>) return *p = SplitLines(ValueToText(value)), true;
        else return false;  // fills and fonts have no text form
      },
      *field);
  // FieldChanged runs only when the conversion succeeded.
  if (ok) FieldChanged(id);
  return ok;
}

TGuiFill* TGuiFieldControl::GetFill(uint32_t id) {
  const TField* field = FindField(id);
  if (!field) return TGuiControl::GetFill(id);
  // An own id bound to a field of another kind yields null rather than falling back to
  // TGuiControl.
  auto* const* fill = std::get_if<TGuiFill*>(field);
  return fill ? *fill : nullptr;
}

TGuiFont* TGuiFieldControl::GetFont(uint32_t id) {
  const TField* field = FindField(id);
  if (!field) return TGuiControl::GetFont(id);
  auto* const* font = std::get_if<TGuiFont*>(field);
  return font ? *font : nullptr;
}

}  // namespace pd
