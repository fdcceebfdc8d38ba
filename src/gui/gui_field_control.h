#pragma once
// A control whose own properties are plain fields: declaring a property binds it to its field,
// and reading or writing the property converts the value for that field.
#include <variant>
#include <vector>

#include "gui/gui_control.h"

namespace pd {

class TGuiFieldControl : public TGuiControl {
 public:
  using TGuiControl::TGuiControl;

  void GetValue(uint32_t id, TGuiValue& value) const override;
  bool SetValue(uint32_t id, const TGuiValue& value) override;
  TGuiFill* GetFill(uint32_t id) override;
  TGuiFont* GetFont(uint32_t id) override;

 protected:
  using TField = std::variant<int32_t*, uint8_t*, bool*, double*, TColor*, std::string*,
                              std::vector<std::string>*, TGuiFill*, TGuiFont*>;
  // Own properties take ids from 0xA000 in the order they are declared.
  void AddField(std::string name, uint8_t kind, std::string description, TField field);
  void DeclareProperties() override {
    TGuiControl::DeclareProperties();
    Fields.clear();
  }
  // Called after a field was written through its property.
  virtual void FieldChanged(uint32_t) {}

 private:
  const TField* FindField(uint32_t id) const;
  std::vector<TField> Fields;
};

// Text lines split at CR, LF or CR LF, as a list box's Items are written.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace pd
