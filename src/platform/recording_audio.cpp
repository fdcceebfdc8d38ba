/*
 * Stands in for an audio device by handing Add a line for each call, naming it with its arguments
 * and any result. Songs and effects get handles from their own counters, and which loads succeed
 * depends only on HasDevice and the MissingFiles set. Start reports HasDevice.
 */
#include "platform/recording_audio.h"

namespace pd {

bool TRecordingAudio::Start(int frequency, int channels) {
  Add("Start " + std::to_string(frequency) + " " + std::to_string(channels));
  return HasDevice;
}

void TRecordingAudio::Close() { Add("Close"); }

// Without a device every path fails; with one, only paths listed exactly in MissingFiles fail.
bool TRecordingAudio::Loadable(std::string_view path) const {
  return HasDevice && !MissingFiles.count(std::string(path));
}

TSongHandle TRecordingAudio::LoadSong(std::string_view path) {
  // Handles count up from 1, so 0 means failure; a failed load does not advance SongCount (two
  // loads give 1, 2).
  TSongHandle h = Loadable(path) ? ++SongCount : 0;
  Add("LoadSong " + std::string(path) + " = " + std::to_string(h));
  return h;
}

void TRecordingAudio::FreeSong(TSongHandle song) { Add("FreeSong " + std::to_string(song)); }
void TRecordingAudio::PlaySong(TSongHandle song) { Add("PlaySong " + std::to_string(song)); }
void TRecordingAudio::StopSong(TSongHandle song) { Add("StopSong " + std::to_string(song)); }

void TRecordingAudio::SetSongLooping(TSongHandle song, bool looping) {
  Add("SetSongLooping " + std::to_string(song) + (looping ? " on" : " off"));
}

void TRecordingAudio::SetSongMasterVolume(TSongHandle song, int volume) {
  Add("SetSongMasterVolume " + std::to_string(song) + " " + std::to_string(volume));
}

TEffectHandle TRecordingAudio::OpenEffect(std::string_view path) {
  // Effect handles count separately from song handles.
  TEffectHandle h = Loadable(path) ? ++EffectCount : 0;
  Add("OpenEffect " + std::string(path) + " = " + std::to_string(h));
  return h;
}

int TRecordingAudio::PlayEffect(TEffectHandle effect) {
  // The channel is the handle minus one (effect 3 plays on 2); handle 0 gives -1.
  int channel = effect ? int(effect) - 1 : -1;
  Add("PlayEffect " + std::to_string(effect) + " = " + std::to_string(channel));
  return channel;
}

void TRecordingAudio::StopEffect(TEffectHandle effect) { Add("StopEffect " + std::to_string(effect)); }

void TRecordingAudio::SetChannelVolume(int channel, int volume) {
  Add("SetChannelVolume " + std::to_string(channel) + " " + std::to_string(volume));
}

}  // namespace pd
