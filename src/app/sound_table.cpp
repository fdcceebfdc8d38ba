/*
 * Drives the game's music and effects through a single TAudio output. Start opens the output.
 * LoadSongs fills the three song handles in SongFiles order, and OpenSounds opens one stream per
 * SoundFiles entry into the slot with the same index. Close frees the songs before closing the
 * output. Songs are reached by TSong through Song, and effects are reached by name through
 * PlaySound.
 */
#include "app/sound_table.h"

namespace pd {

void TSoundTable::Start() { Audio.Start(OutputFrequency, OutputChannels); }

// The pointers follow SongFiles order, so LoadSongs pairs SongFiles[0] with MenuSong, [1] with
// LevelSong and [2] with EndSong.
std::array<TSongHandle*, SongFiles.size()> TSoundTable::Songs() { return {&MenuSong, &LevelSong, &EndSong}; }

void TSoundTable::LoadSongs(int musicVolume) {
  for (size_t i = 0; i < SongFiles.size(); ++i) {
    TSongHandle& song = *Songs()[i];
    song = Audio.LoadSong(SongFiles[i]);
    Audio.SetSongMasterVolume(song, musicVolume);
    Audio.SetSongLooping(song, true);
  }
  Audio.PlaySong(MenuSong);
}

void TSoundTable::OpenSounds() {
  for (size_t i = 0; i < SoundFiles.size(); ++i) {
    Sounds[i].Stream = Audio.OpenEffect(SoundFiles[i].File);
    Sounds[i].Playing = false;
  }
}

void TSoundTable::PlaySound(std::string_view name, int effectsVolume) {
  for (size_t i = 0; i < SoundFiles.size(); ++i) {
    // A name that matches no entry plays nothing, and the first match ends the search.
    if (SoundFiles[i].Name != name) continue;
    TSoundSlot& slot = Sounds[i];
    if (slot.Playing) {
      Audio.StopEffect(slot.Stream);
      slot.Channel = -1;
      slot.Playing = false;
    }
    slot.Channel = Audio.PlayEffect(slot.Stream);
    slot.Playing = slot.Channel >= 0;
    // Read at every start: a changed effects volume applies from the next effect on.
    Audio.SetChannelVolume(slot.Channel, effectsVolume);
    return;
  }
}

TSongHandle TSoundTable::Song(TSong song) const {
  switch (song) {
    case TSong::Menu: return MenuSong;
    case TSong::Level: return LevelSong;
    case TSong::End: return EndSong;
  }
  // Reached only for a value outside the three enumerators; 0 is the same null handle the members
  // start with.
  return 0;
}

void TSoundTable::StopSong(TSong song) { Audio.StopSong(Song(song)); }

void TSoundTable::StartSong(TSong song) { Audio.PlaySong(Song(song)); }

void TSoundTable::SetMusicVolume(int volume) {
  for (TSongHandle* song : Songs()) Audio.SetSongMasterVolume(*song, volume);
}

void TSoundTable::Close() {
  for (TSongHandle* song : Songs()) {
    // Each handle is reset to 0 after freeing, so Song gives the null handle from then on.
    Audio.FreeSong(*song);
    *song = 0;
  }
  Audio.Close();
}

}  // namespace pd
