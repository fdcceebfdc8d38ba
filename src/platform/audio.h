#pragma once
#include <cstdint>
#include <string_view>

namespace pd {

// Handles of loaded songs and effects. 0 is the null handle: what a failed load returns, and
// what every call accepts and ignores, so a game without a sound device or with a missing
// file makes the same calls in the same order and simply stays silent.
using TSongHandle = uint32_t;
using TEffectHandle = uint32_t;

// The sound output: looping tracker songs with a master volume each, and one-shot effects,
// each on a channel of its own. Volumes are on the game's scale, 0 (silent) to MaxVolume.
// Nothing here reports an error; results are only handles and channels.
class TAudio {
 public:
  static constexpr int MaxVolume = 250;

  virtual ~TAudio() = default;
  // Opens the output. False when there is no device; the calls after it stay harmless.
  virtual bool Start(int frequency, int channels) = 0;
  // Stops everything and releases every song, effect and the device.
  virtual void Close() = 0;

  virtual TSongHandle LoadSong(std::string_view path) = 0;
  virtual void FreeSong(TSongHandle song) = 0;
  // Starts the song from its beginning, replacing whatever song plays.
  virtual void PlaySong(TSongHandle song) = 0;
  // Stops the song if it is the one playing.
  virtual void StopSong(TSongHandle song) = 0;
  virtual void SetSongLooping(TSongHandle song, bool looping) = 0;
  virtual void SetSongMasterVolume(TSongHandle song, int volume) = 0;

  // Opens an effect; it gets a channel of its own for as long as the output is open.
  virtual TEffectHandle OpenEffect(std::string_view path) = 0;
  // Starts the effect from its beginning; the channel it plays on, or -1 when it can't play.
  virtual int PlayEffect(TEffectHandle effect) = 0;
  virtual void StopEffect(TEffectHandle effect) = 0;
  // Negative channels are ignored.
  virtual void SetChannelVolume(int channel, int volume) = 0;
};

// The output of a machine without sound: every load gives the null handle.
class TSilentAudio : public TAudio {
 public:
  bool Start(int, int) override { return false; }
  void Close() override {}
  TSongHandle LoadSong(std::string_view) override { return 0; }
  void FreeSong(TSongHandle) override {}
  void PlaySong(TSongHandle) override {}
  void StopSong(TSongHandle) override {}
  void SetSongLooping(TSongHandle, bool) override {}
  void SetSongMasterVolume(TSongHandle, int) override {}
  TEffectHandle OpenEffect(std::string_view) override { return 0; }
  int PlayEffect(TEffectHandle) override { return -1; }
  void StopEffect(TEffectHandle) override {}
  void SetChannelVolume(int, int) override {}
};

}  // namespace pd
