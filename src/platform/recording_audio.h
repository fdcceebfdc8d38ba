#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace pd {

// A sound output that plays nothing and lists every call in order, one line each
// ("LoadSong Sounds/1.xm = 1", "SetChannelVolume 6 250"), for tests. Handles count up from 1
// per kind; an effect plays on channel handle - 1, as on the real mixer.
class TRecordingAudio : public TAudio {
 public:
  std::vector<std::string> Calls;
  bool HasDevice = true;               // false: Start fails and every load gives 0
  std::set<std::string> MissingFiles;  // loads of these give 0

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
  void Add(std::string call) { Calls.push_back(std::move(call)); }
  bool Loadable(std::string_view path) const;
  uint32_t SongCount = 0, EffectCount = 0;
};

}  // namespace pd
