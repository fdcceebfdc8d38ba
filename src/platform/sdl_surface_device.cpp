#include "platform/sdl_surface_device.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl_render_device.h"

namespace pd {
namespace {

constexpr int GameWidth = 800, GameHeight = 600;

}  // namespace

TSdlSurfaceDevice::TSdlSurfaceDevice(SDL_Window* window, bool paced)
    : Window(window), CanvasImpl(GameWidth, GameHeight), Paced(paced) {
  FrameSurface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(CanvasImpl.Pixels().data()), GameWidth,
                                                    GameHeight, 32, GameWidth * 4, SDL_PIXELFORMAT_RGB888);
  // The frame is opaque (its alpha bytes are always full), so it is seen as the X window's
  // own 32-bit format: scaling it onto the window is a plain copy that may filter.
  if (FrameSurface) SDL_SetSurfaceBlendMode(FrameSurface, SDL_BLENDMODE_NONE);
  const char* check = std::getenv("PD_CHECK_REDRAW");
  CheckRedraw = check && std::string(check) == "1";
  const char* redraw = std::getenv("PD_REDRAW");
  CanvasImpl.SetRedrawWhole(redraw && std::string(redraw) == "whole");
}

TSdlSurfaceDevice::~TSdlSurfaceDevice() {
  if (CheckRedraw) std::fprintf(stderr, "pd: redraw check: %d frames, %d faulty\n", FrameNumber, FaultyFrames);
  if (FrameSurface) SDL_FreeSurface(FrameSurface);
}

TTextureId TSdlSurfaceDevice::CreateTexture(int width, int height, const uint32_t* argb) {
  return CanvasImpl.AddTexture(width, height, argb);
}

SDL_Rect TSdlSurfaceDevice::PictureRect(int windowWidth, int windowHeight) const {
  if (windowWidth == GameWidth && windowHeight == GameHeight) return {0, 0, GameWidth, GameHeight};
  const double scale = std::min(double(windowWidth) / GameWidth, double(windowHeight) / GameHeight);
  const int w = std::max(1, int(GameWidth * scale)), h = std::max(1, int(GameHeight * scale));
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

void TSdlSurfaceDevice::WindowToPicture(int windowX, int windowY, int& x, int& y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(Window, &ww, &wh);
  if (ww <= 0 || wh <= 0) {
    x = windowX, y = windowY;
    return;
  }
  const SDL_Rect r = PictureRect(ww, wh);
  x = int((int64_t(windowX) - r.x) * GameWidth / r.w);
  y = int((int64_t(windowY) - r.y) * GameHeight / r.h);
}

bool TSdlSurfaceDevice::CopyToWindow(SDL_Surface* window) {
  const uint32_t* frame = CanvasImpl.Pixels().data();
  const bool sameLayout = window->format->BytesPerPixel == 4 && window->format->Rmask == 0x00FF0000u &&
                          window->format->Gmask == 0x0000FF00u && window->format->Bmask == 0x000000FFu;
  if (sameLayout && window->w == GameWidth && window->h == GameHeight) {
    // The surface keeps the last frame: only what changed is copied and handed to the window,
    // unless the surface is new or the window lost its picture.
    const bool whole = WholeNextFrame || window != ShownSurface;
    std::vector<SDL_Rect> rects;
    if (whole) rects.push_back({0, 0, GameWidth, GameHeight});
    else
      for (const TRect& r : Changed) rects.push_back({r.Left, r.Top, r.Width(), r.Height()});
    if (rects.empty()) return true;
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return false;
    for (const SDL_Rect& r : rects)
      for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(static_cast<uint8_t*>(window->pixels) + size_t(y) * size_t(window->pitch) + size_t(r.x) * 4,
                    frame + size_t(y) * GameWidth + size_t(r.x), size_t(r.w) * 4);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    if (SDL_UpdateWindowSurfaceRects(Window, rects.data(), int(rects.size())) != 0) return false;
    ShownSurface = window;
    WholeNextFrame = false;
    return true;
  }
  if (!FrameSurface) return false;
  SDL_Rect target = PictureRect(window->w, window->h);
  SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
  // Smooth scaling where the formats allow it, else SDL's plain scaled copy.
  if (SDL_SoftStretchLinear(FrameSurface, nullptr, window, &target) != 0 &&
      SDL_BlitScaled(FrameSurface, nullptr, window, &target) != 0)
    return false;
  ShownSurface = nullptr;  // a scaled picture is handed over whole
  return SDL_UpdateWindowSurface(Window) == 0;
}

void TSdlSurfaceDevice::WaitForRefresh() {
  // The mode the display runs now (a window's own display mode is the one it would take in
  // full screen, which may refresh at another rate).
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(Window);
  const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : DefaultRefreshRate;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / uint64_t(hz);
  uint64_t now = SDL_GetPerformanceCounter();
  if (NextRefresh != 0 && now < NextRefresh) {
    const uint64_t ms = (NextRefresh - now) * 1000 / freq;
    if (ms > 0) SDL_Delay(uint32_t(ms));
    now = SDL_GetPerformanceCounter();
  }
  // A late frame starts a new beat rather than hurrying the next ones.
  NextRefresh = NextRefresh != 0 && now < NextRefresh + period ? NextRefresh + period : now + period;
}

bool TSdlSurfaceDevice::Present() {
  ++FrameNumber;
  if (CheckRedraw) {
    const std::string fault = ComposeChecked(CanvasImpl, Changed);
    if (!fault.empty()) {
      std::fprintf(stderr, "pd: redraw check failed at frame %d: %s\n", FrameNumber, fault.c_str());
      ++FaultyFrames;
    }
  } else {
    Changed = CanvasImpl.Compose();
  }
  if (KeepFrame) LastFrame = CanvasImpl.Pixels();
  // A window surface has no vertical sync: frames are shown at most as often as the screen
  // refreshes, as the GPU path's synchronised present does, rather than at the frame clock's
  // cap; a frame that cannot be shown waits its turn too.
  if (Paced) WaitForRefresh();
  SDL_Surface* window = SDL_GetWindowSurface(Window);
  if (!window || !CopyToWindow(window)) return false;
  ReportFirstFrameOnce(FirstFramePresented);
  return true;
}

bool TSdlSurfaceDevice::ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) {
  KeepFrame = true;  // from now on every presented frame is kept
  if (LastFrame.empty()) return false;
  argb = LastFrame;
  width = GameWidth;
  height = GameHeight;
  return true;
}

void TSdlSurfaceDevice::SetWindowed(bool windowed) {
  if (windowed == IsWindowed) return;
  IsWindowed = windowed;
  ApplyWindowMode(Window, windowed);
  WholeNextFrame = true;
}

}  // namespace pd
