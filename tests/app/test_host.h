#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/recording_audio.h"
#include "platform/recording_canvas.h"
#include "platform/recording_http.h"

namespace pd::test {

// A window without a screen: a recording device and sound output, a clock the test sets, and
// a list of the message boxes that would have been shown.
class TTestHost : public TPlatformHost {
 public:
  TNullRenderDevice DeviceImpl;
  TRecordingAudio Recorder;
  bool DeviceCreates = true;
  bool HasDevice = false;
  uint32_t Now = 1000;
  TWindowEvents* Events = nullptr;  // the main window, once made
  std::vector<std::string> Messages;  // "caption|text"
  bool IsTerminated = false;
  bool Closed = false;
  int CloseRequests = 0;
  bool CursorShown = true;
  bool PointerOver = false;  // the pointer is over the window, at PointerX, PointerY
  int PointerX = 0, PointerY = 0;
  std::string Caption;

  uint32_t TickCount() override { return Now; }
  bool CreateDevice(bool windowed) override {
    HasDevice = DeviceCreates;
    DeviceImpl.IsWindowed = windowed;
    return HasDevice;
  }
  TRenderDevice* Device() override { return HasDevice ? &DeviceImpl : nullptr; }
  void FreeDevice() override { HasDevice = false; }
  void SetCaption(std::string_view c) override { Caption = c; }
  void CenterWindow() override {}
  void ShowSystemCursor(bool show) override { CursorShown = show; }
  bool MousePosition(int& x, int& y) override {
    x = PointerX, y = PointerY;
    return PointerOver;
  }
  void ShowMessage(std::string_view caption, std::string_view text, bool) override {
    Messages.push_back(std::string(caption) + "|" + std::string(text));
  }
  std::string Clipboard;  // code page 1251
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(std::string_view cp1251) override { Clipboard = cp1251; }
  void Close() override;
  void Terminate() override { IsTerminated = true; }
  bool Terminated() const override { return IsTerminated; }
  void Run(TWindowEvents&) override {}

  TAudio& Audio() override { return Recorder; }
  // Nothing reaches the desktop or the network: links are recorded, requests answered by Web
  // (or by the clients HttpFactory makes).
  TRecordingLinkOpener Opener;
  TRecordingHttp Web;
  std::function<std::unique_ptr<THttpClient>()> HttpFactory;
  TLinkOpener& Links() override { return Opener; }
  std::unique_ptr<THttpClient> NewHttpClient() override { return HttpFactory ? HttpFactory() : Web.NewClient(); }

  TRecordingCanvas& Canvas() { return DeviceImpl.Recorder; }
  // The text of the i-th message box, without its caption.
  std::string MessageText(size_t i) const { return Messages[i].substr(Messages[i].find('|') + 1); }
};

// The screen file the build made, into a test's game folder.
inline void CopyScreenFile(const std::filesystem::path& to) {
  std::filesystem::copy_file(PD_SCREEN_FILE, to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace pd::test
