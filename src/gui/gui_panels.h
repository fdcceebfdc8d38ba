#pragma once
// Containers and read-outs: the window-like form, the plain paint surface and the gauge.
#include "gui/gui_field_control.h"

namespace pd {

class TGuiForm : public TGuiFieldControl {
 public:
  explicit TGuiForm(TGuiControl* parent);
  int32_t CaptSize = 20;
  std::string Caption = "TGuiForm";
  int32_t CaptAdjust = 0;
  TGuiFill CaptActive, CaptUnactive, IconFill;
  TGuiFont FontActive, FontUnactive;
  int32_t IconIndex = -1, IconPattern = 0, IconWidth = 12, IconHeight = 12;
  int32_t ImageIndex = -1, ImagePattern = 0;
  int32_t ShadowSize = 4;
  TColor ShadowColor = 0x40000000u;

  // A form comes to the front of its parent before it takes the focus.
  void SetFocus() override;
  void AppendCovers(std::vector<TRect>& out) const override;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;

 private:
  bool Dragging = false;
  TPoint2 DragStart;
  TRect DragOrigin;
};

class TGuiPaint : public TGuiFieldControl {
 public:
  explicit TGuiPaint(TGuiControl* parent);
  std::function<void(TGuiControl* sender, const TRect& rect)> OnPaint;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
};

class TGuiGauge : public TGuiFieldControl {
 public:
  explicit TGuiGauge(TGuiControl* parent);
  std::string Caption = "Gauge";
  int32_t Theta = 50, MinValue = 0, MaxValue = 100;
  bool ShowText = true;
  uint8_t Alignment = 0;
  TGuiNotify OnChange;

  // Theta is a read-out and is not held to the range (a longer bar is cut at the edge);
  // OnChange when it changed.
  void SetTheta(int32_t value);

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
};

}  // namespace pd
