#pragma once
#include <vector>

#include <SDL.h>

#include "platform/redraw_canvas.h"
#include "platform/render_device.h"

namespace pd {

// The render device for machines without a GPU: the frame is composed on the CPU
// (TRedrawCanvas: only where it changed) and copied to the window's own surface once per frame,
// with no OpenGL at all; an unscaled window is handed only the rectangles that changed.
// In full screen the 800x600 picture is scaled to fit the screen, letterboxed.
// PD_CHECK_REDRAW=1 composes every frame also whole and reports on stderr a frame where the
// two differ or a changed pixel was not handed over, and at the end how many frames were
// checked (the redraw e2e test). PD_REDRAW=whole composes and hands over every frame whole, as
// before (bench/redraw_cost.sh compares).
class TSdlSurfaceDevice : public TRenderDevice {
 public:
  // `paced`: presents wait for the screen's refresh (see WaitForRefresh).
  TSdlSurfaceDevice(SDL_Window* window, bool paced);
  ~TSdlSurfaceDevice() override;
  TTextureId CreateTexture(int width, int height, const uint32_t* argb) override;
  void DestroyTexture(TTextureId texture) override { CanvasImpl.RemoveTexture(texture); }
  TCanvas& Canvas() override { return CanvasImpl; }
  void Clear(TColor color) override { CanvasImpl.Clear(color); }
  void BeginScene() override {}
  void EndScene() override {}
  bool Present() override;
  bool Windowed() const override { return IsWindowed; }
  void SetWindowed(bool windowed) override;
  bool ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) override;
  // Where a window position falls in the 800x600 picture (outside it in the letterbox bars).
  void WindowToPicture(int windowX, int windowY, int& x, int& y) const;
  // The window lost what it showed (uncovered, resized): the next present hands it all.
  void ShowWholeNextFrame() { WholeNextFrame = true; }

 private:
  SDL_Rect PictureRect(int windowWidth, int windowHeight) const;
  bool CopyToWindow(SDL_Surface* window);
  // Waits, like a synchronised present, until the screen's next refresh is due.
  void WaitForRefresh();
  static constexpr int DefaultRefreshRate = 60;  // when the display does not say

  SDL_Window* Window;
  TRedrawCanvas CanvasImpl;
  std::vector<TRect> Changed;  // what this frame changed
  bool CheckRedraw = false;
  int FrameNumber = 0;
  int FaultyFrames = 0;
  bool WholeNextFrame = true;
  const SDL_Surface* ShownSurface = nullptr;  // the window surface the last frame went to
  SDL_Surface* FrameSurface = nullptr;  // the canvas's pixels seen as a surface, for scaling
  bool Paced;
  bool IsWindowed = true;
  bool FirstFramePresented = false;
  bool KeepFrame = false;
  std::vector<uint32_t> LastFrame;
  uint64_t NextRefresh = 0;  // performance-counter time of the next refresh; 0 before the first
};

}  // namespace pd
