#pragma once
#include <memory>

#include "platform/audio.h"

namespace pd {

// The sound output on SDL2_mixer: tracker songs through its module player, effects each on a
// reserved mixer channel (its handle minus one), so starting an effect again cuts it short and
// begins anew. Paths are game file names, resolved as every other game file is.
class TSdlAudio : public TAudio {
 public:
  TSdlAudio();
  ~TSdlAudio() override;
  TSdlAudio(const TSdlAudio&) = delete;
  TSdlAudio& operator=(const TSdlAudio&) = delete;

  bool Start(int frequency, int channels) override;
  void Close() override;
  TSongHandle LoadSong(std::string_view path) override;
  void FreeSong(TSongHandle song) override;
  void PlaySong(TSongHandle song) override;
  void StopSong(TSongHandle song) override;
  void SetSongLooping(TSongHandle song, bool looping) override;
  void SetSongMasterVolume(TSongHandle song, int volume) override;
  TEffectHandle OpenEffect(std::string_view path) override;
  int PlayEffect(TEffectHandle effect) override;
  void StopEffect(TEffectHandle effect) override;
  void SetChannelVolume(int channel, int volume) override;

 private:
  struct TState;
  std::unique_ptr<TState> State;
};

// The mixer's volume (0..128) for a volume on the game's scale, rounded, out-of-range values
// clamped.
int MixerVolume(int volume);

}  // namespace pd
