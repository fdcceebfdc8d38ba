#pragma once
// A GUI root drawing on a recording canvas, with one font whose every letter is 10 px wide
// and whose cells are 20 px high, and one three-pattern picture.
#include <gtest/gtest.h>

#include "gui/gui_base.h"
#include "gui/gui_button.h"
#include "gui/gui_label.h"
#include "gui/gui_panels.h"
#include "platform/font_store.h"
#include "platform/image_store.h"
#include "platform/recording_canvas.h"

namespace pd::test {

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TFont font;
    font.Name = "f10";
    font.CellHeight = 20;
    for (auto& g : font.Glyphs) g.Advance = 10;
    Fonts.Add(font);
    TImage image;
    image.Name = "btn";
    image.PatternWidth = 90;
    image.PatternHeight = 24;
    image.PatternCount = 3;
    image.TextureWidth = 270;
    image.TextureHeight = 24;
    image.Texture = 1;
    Images.Add(image);
    Gui.Context.Canvas = &Canvas;
    Gui.Context.Images = &Images;
    Gui.Context.Fonts = &Fonts;
    Gui.Taskbar().SetBounds(0, 0, 800, 600);
  }
  template <class T>
  T* Make(TGuiControl* parent, const std::string& name, int left, int top, int width, int height) {
    T* c = MakeControl<T>(parent ? parent : &Gui.Taskbar());
    c->Name = name;
    c->SetBounds(left, top, width, height);
    return c;
  }
  TRecordingCanvas Canvas;
  TImageStore Images;
  TFontStore Fonts;
  TGuiBase Gui;
};

}  // namespace pd::test
