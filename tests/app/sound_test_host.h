/*
 * A host for tests that only need sound: Recorder records every audio call, TickCount reads the
 * Ticks field, and CreateDevice makes a null render device that Device returns until FreeDevice
 * drops it. Every window, cursor, message and clipboard call does nothing, and Run returns at
 * once.
 */
#pragma once
#include <memory>

#include "platform/host.h"
#include "platform/recording_audio.h"
#include "platform/recording_canvas.h"

namespace pd {

// A window without a screen whose sound output records every call.
class TSoundTestHost : public TPlatformHost {
 public:
  TRecordingAudio Recorder;

  uint32_t TickCount() override { return Ticks; }
  // Always succeeds, replacing any device made before; Device() is null again after FreeDevice.
  bool CreateDevice(bool windowed) override {
    DeviceImpl = std::make_unique<TNullRenderDevice>();
    DeviceImpl->SetWindowed(windowed);
    return true;
  }
  TRenderDevice* Device() override { return DeviceImpl.get(); }
  void FreeDevice() override { DeviceImpl.reset(); }
  void SetCaption(std::string_view) override {}
  void CenterWindow() override {}
  void ShowSystemCursor(bool) override {}
  void ShowMessage(std::string_view, std::string_view, bool) override {}
  std::string ClipboardText() override { return {}; }
  void SetClipboardText(std::string_view) override {}
  void Close() override {}
  void Terminate() override { IsTerminated = true; }
  bool Terminated() const override { return IsTerminated; }
  void Run(TWindowEvents&) override {}
  TAudio& Audio() override { return Recorder; }

  // A test moves the game's clock by setting this field.
  uint32_t Ticks = 1000;

 private:
  std::unique_ptr<TNullRenderDevice> DeviceImpl;
  bool IsTerminated = false;
};

}  // namespace pd
