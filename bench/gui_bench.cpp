// The GUI per frame (update and drawing of the main menu on a recording canvas) and the
// screen file's load at start-up, on the shipped screen file.
#include <benchmark/benchmark.h>

#include "gui/gui_base.h"
#include "platform/font_store.h"
#include "platform/image_store.h"
#include "platform/recording_canvas.h"

namespace {

constexpr const char* ScreenFile = PD_GAME_DIR "/Data/gfx.vda";

void BM_ScreenFileLoad(benchmark::State& state) {
  for (auto _ : state) {
    pd::TGuiBase gui;
    std::string error;
    if (!gui.LoadFromFile(ScreenFile, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(gui.Taskbar().ChildCount());
  }
}
BENCHMARK(BM_ScreenFileLoad)->Unit(benchmark::kMicrosecond);

// Stand-ins for every picture and font the screens name, so every control really draws.
void FillStores(pd::TImageStore& images, pd::TFontStore& fonts) {
  for (int i = 0; i < 80; ++i) {
    pd::TImage image;
    image.Name = "i" + std::to_string(i);
    image.PatternWidth = image.PatternHeight = image.TextureWidth = image.TextureHeight = 64;
    image.PatternCount = 3;
    image.Texture = 1;
    images.Add(image);
  }
  for (int i = 0; i < 8; ++i) {
    pd::TFont font;
    font.Name = "f" + std::to_string(i);
    font.CellHeight = 20;
    for (auto& g : font.Glyphs) g.Advance = 10, g.Width = 10;
    fonts.Add(font);
  }
}

void BM_MainMenuFrame(benchmark::State& state) {
  pd::TRecordingCanvas canvas;
  canvas.Recording = false;
  pd::TImageStore images;
  pd::TFontStore fonts;
  FillStores(images, fonts);
  pd::TGuiBase gui;
  gui.Context = {&canvas, &images, &fonts};
  std::string error;
  if (!gui.LoadFromFile(ScreenFile, error)) state.SkipWithError(error.c_str());
  if (pd::TGuiControl* menu = gui.FindControl("scr_mainmenu")) {
    menu->Show();
    menu->BringToFront();
  }
  int x = 0;
  for (auto _ : state) {
    gui.Taskbar().HandleMouseMove(0, 300 + (x++ % 200), 320);  // over the buttons
    gui.Process();
    gui.Render(800, 600);
  }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
