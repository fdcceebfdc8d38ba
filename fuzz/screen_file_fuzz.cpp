// The screen file reader on any bytes: it must refuse or build a tree, and the tree it built
// must survive per-frame updates and drawing.
#include <cstddef>
#include <cstdint>

#include "gui/gui_base.h"
#include "gui/screen_file.h"
#include "platform/recording_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pd::TRecordingCanvas canvas;
  canvas.Recording = false;
  pd::TGuiBase gui;
  gui.Context.Canvas = &canvas;
  std::string error;
  pd::LoadScreenStream(gui.Taskbar(), {data, size}, error);
  gui.Process();
  gui.Render(800, 600);
  gui.Taskbar().HandleMouseDown(0, 8, 100, 100);
  gui.Taskbar().HandleClick();
  gui.Taskbar().HandleMouseUp(0, 0, 100, 100);
  gui.Taskbar().HandleKeyDown(9, 0);
  return 0;
}
