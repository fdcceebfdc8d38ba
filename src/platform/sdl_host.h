#pragma once
#include <memory>

#include "platform/frame_pacer.h"
#include "platform/host.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_gamepad.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace pd {

class TSdlSurfaceDevice;

// The game's window on SDL2: one 800x600 client area, its renderer and the message loop.
class TSdlHost : public TPlatformHost {
 public:
  TSdlHost();
  ~TSdlHost() override;
  // Starts SDL's video and opens the window. False (with SDL's reason in Error) when it can't.
  bool Open();
  std::string Error;
  // Whether frames drawn on the CPU wait for the screen's refresh; a harness that drives
  // frames itself turns this off.
  bool PaceToScreen = true;
  // Whether gamepads drive the game while its window is not the focused one (SDL's default
  // is no); a harness without a focused window turns this on before Open.
  bool PadInBackground = false;

  uint32_t TickCount() override;
  bool CreateDevice(bool windowed) override;
  TRenderDevice* Device() override;
  void FreeDevice() override;
  void SetCaption(std::string_view cp1251) override;
  void CenterWindow() override;
  void ShowSystemCursor(bool show) override;
  bool MousePosition(int& x, int& y) override;
  void ShowMessage(std::string_view caption, std::string_view text, bool error) override;
  std::string ClipboardText() override;
  void SetClipboardText(std::string_view cp1251) override;
  void Close() override;
  void Terminate() override { IsTerminated = true; }
  bool Terminated() const override { return IsTerminated; }
  void Run(TWindowEvents& events) override;
  TAudio& Audio() override { return AudioImpl; }
  const TSdlGamepads& Gamepads() const { return Pads; }
  // What draws the frames: "the CPU canvas", "OpenGL, <its renderer>" or "SDL's <driver> renderer".
  std::string DrawingPath() const;
  // One pass of the loop: dispatches waiting window events to the handlers, which from then
  // on also answer Close.
  void DispatchEvents(TWindowEvents& events);

 private:
  void Dispatch(const SDL_Event& e, TWindowEvents& events);
  void RequestClose(TWindowEvents& events);
  // A window position in the 800x600 picture's own coordinates.
  void ToPicture(int& x, int& y) const;
  // The device that draws through an SDL renderer, or the one that composes frames on the CPU.
  bool CreateRenderer();
  bool UseRenderer(bool windowed);
  bool CreateSurfaceDevice(bool windowed);

  SDL_Window* WindowHandle = nullptr;
  SDL_Renderer* Renderer = nullptr;
  std::unique_ptr<TRenderDevice> DeviceImpl;
  TSdlSurfaceDevice* SurfaceDevice = nullptr;  // DeviceImpl when the frame is composed on the CPU
  bool DrawOnCpu = false;  // the window shows its own surface, composed on the CPU
  TWindowEvents* Events = nullptr;  // set while Run is on
  bool IsTerminated = false;
  bool VideoStarted = false;
  TFramePacer Pacer;
  TSdlAudio AudioImpl;
  TSdlGamepads Pads;
};

}  // namespace pd
