#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/http_client.h"
#include "platform/key_codes.h"
#include "platform/link_opener.h"
#include "platform/pad_buttons.h"
#include "platform/render_device.h"

namespace pd {

// What the window delivers to the main window. Keys are Windows virtual-key codes, typed
// characters are code page 1251 bytes, mouse positions are 800x600 client coordinates.
class TWindowEvents {
 public:
  virtual ~TWindowEvents() = default;
  virtual void OnKeyDown(uint8_t key, uint8_t shift) = 0;
  virtual void OnKeyUp(uint8_t key, uint8_t shift) = 0;
  virtual void OnKeyPress(char ch) = 0;
  virtual void OnMouseDown(TMouseButton button, uint8_t shift, int x, int y) = 0;
  virtual void OnMouseUp(TMouseButton button, uint8_t shift, int x, int y) = 0;
  virtual void OnMouseMove(uint8_t shift, int x, int y) = 0;
  // A left-button click; reported on release, before that release's OnMouseUp.
  virtual void OnClick() = 0;
  virtual void OnDblClick() = 0;
  // A gamepad button (or the left stick as the d-pad) pressed or let go.
  virtual void OnPadButton(TPadButton button, bool down) { (void)button, (void)down; }
  // The window's close button. True lets the window close.
  virtual bool OnCloseQuery() = 0;
  // The close was accepted; the loop ends after this.
  virtual void OnClosing() = 0;
  // The system asks the program to end (a termination signal, the session ending): no
  // question is asked; the loop ends after this.
  virtual void OnEndRequested() = 0;
  virtual void OnActivated(bool active) = 0;
  virtual void OnHidden() = 0;
  // The frame clock (idle driven, capped) and the 100 ms window timer.
  virtual bool FrameClockEnabled() const = 0;
  virtual int FrameClockMaxFps() const = 0;
  virtual void OnFrameTick() = 0;
  virtual bool IntervalTimerEnabled() const = 0;
  virtual void OnIntervalTick() = 0;
};

// The window, its render device and the few OS services the game uses.
class TPlatformHost {
 public:
  virtual ~TPlatformHost() = default;
  // Monotonic milliseconds; wraps around as an unsigned 32-bit number.
  virtual uint32_t TickCount() = 0;
  // Creates the render device; false when it cannot. The device lives until FreeDevice.
  virtual bool CreateDevice(bool windowed) = 0;
  virtual TRenderDevice* Device() = 0;
  virtual void FreeDevice() = 0;
  virtual void SetCaption(std::string_view cp1251) = 0;
  virtual void CenterWindow() = 0;
  virtual void ShowSystemCursor(bool show) = 0;
  // Where the pointer is over the window, in 800x600 client coordinates; false when it is
  // not over the window (or the host cannot tell).
  virtual bool MousePosition(int& x, int& y) {
    (void)x, (void)y;
    return false;
  }
  virtual void ShowMessage(std::string_view captionCp1251, std::string_view textCp1251, bool error) = 0;
  virtual std::string ClipboardText() = 0;                 // code page 1251
  virtual void SetClipboardText(std::string_view cp1251) = 0;
  // Asks the window to close as its close button does (OnCloseQuery decides).
  virtual void Close() = 0;
  // Ends the message loop without asking.
  virtual void Terminate() = 0;
  virtual bool Terminated() const = 0;
  // The message loop: window events, the 100 ms timer and the idle-driven frame clock.
  virtual void Run(TWindowEvents& events) = 0;
  // The sound output. A host without one gives a silent output.
  virtual TAudio& Audio() {
    static TSilentAudio silent;  // stateless, so one serves every such host
    return silent;
  }
  // Opens files and web addresses on the desktop (xdg-open unless a host says otherwise).
  virtual TLinkOpener& Links();
  // A new HTTP client for one piece of work (libcurl unless a host says otherwise).
  virtual std::unique_ptr<THttpClient> NewHttpClient();
};

}  // namespace pd
