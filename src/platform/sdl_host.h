#pragma once
#include <memory>

#include "platform/frame_pacer.h"
#include "platform/host.h"
#include "platform/sdl_audio.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace pd {

class TSdlRenderDevice;

// The game's window on SDL2: one 800x600 client area, its renderer and the message loop.
class TSdlHost : public TPlatformHost {
 public:
  TSdlHost();
  ~TSdlHost() override;
  // Starts SDL's video and opens the window. False (with SDL's reason in Error) when it can't.
  bool Open();
  std::string Error;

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
  // One pass of the loop: dispatches waiting window events to the handlers, which from then
  // on also answer Close.
  void DispatchEvents(TWindowEvents& events);

 private:
  void Dispatch(const SDL_Event& e, TWindowEvents& events);
  void RequestClose(TWindowEvents& events);

  SDL_Window* WindowHandle = nullptr;
  SDL_Renderer* Renderer = nullptr;
  std::unique_ptr<TSdlRenderDevice> DeviceImpl;
  TWindowEvents* Events = nullptr;  // set while Run is on
  bool IsTerminated = false;
  bool VideoStarted = false;
  TFramePacer Pacer;
  TSdlAudio AudioImpl;
};

}  // namespace pd
