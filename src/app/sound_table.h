#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/audio.h"

namespace pd {

enum class TSong : uint8_t { Menu, Level, End };

// One effect: its stream, the channel it was last started on (-1 when stopped) and whether
// it was started.
// kept: Playing is not cleared when the effect ends by itself, so the next request stops it
// first; either way the effect starts again from its beginning.
struct TSoundSlot {
  TEffectHandle Stream = 0;
  int Channel = -1;
  bool Playing = false;
};

struct TSoundFile {
  std::string_view Name;  // what the game asks for
  std::string_view File;
};

// The thirteen effects, in slot order; names are matched exactly, letter case included.
inline constexpr std::array<TSoundFile, 13> SoundFiles{{
    {"check", "Sounds/check.wav"},
    {"lostlife", "Sounds/lostlife.wav"},
    {"startlevel", "Sounds/startlevel.wav"},
    {"gameover", "Sounds/gameover.wav"},
    {"stagecomplete", "Sounds/stagecomplete.wav"},
    {"caw", "Sounds/caw.wav"},
    {"monster_dead", "Sounds/die.wav"},
    {"shot", "Sounds/shot.wav"},
    {"fire4", "Sounds/e4_fire.wav"},
    {"pop", "Sounds/pop.wav"},
    {"jump", "Sounds/jump.wav"},
    {"dead", "Sounds/dead.wav"},
    {"bonus", "Sounds/bonus.wav"},
}};

inline constexpr std::array<std::string_view, 3> SongFiles{"Sounds/1.xm", "Sounds/2.xm", "Sounds/3.xm"};

// The game's songs and effects on top of the sound output. No result of the output is
// tested: a song or effect that failed to open keeps the null handle and the calls made with
// it are still made, in the same order.
class TSoundTable {
 public:
  static constexpr int OutputFrequency = 44100;
  static constexpr int OutputChannels = 64;

  explicit TSoundTable(TAudio& audio) : Audio(audio) {}

  void Start();
  // Loads the three songs, each at the music volume and looping, then starts the menu song.
  void LoadSongs(int musicVolume);
  void OpenSounds();
  // Starts the named effect at the effects volume, cutting short the one still playing.
  void PlaySound(std::string_view name, int effectsVolume);
  void StopSong(TSong song);
  // The song begins anew, wherever it was stopped.
  void StartSong(TSong song);
  void SetMusicVolume(int volume);
  // Frees the songs, then closes the output; the effects go with it.
  void Close();

  TSongHandle Song(TSong song) const;

  TSongHandle MenuSong = 0;
  TSongHandle LevelSong = 0;
  TSongHandle EndSong = 0;
  std::array<TSoundSlot, SoundFiles.size()> Sounds{};

 private:
  std::array<TSongHandle*, SongFiles.size()> Songs();  // in the order of SongFiles
  TAudio& Audio;
};

}  // namespace pd
