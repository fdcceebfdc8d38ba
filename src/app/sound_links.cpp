// Where the main window reaches its songs and effects.
#include "app/main_window.h"

namespace pd {

void TForm1::OpenSounds() { SoundTable.OpenSounds(); }
void TForm1::PlaySound(std::string_view name) { SoundTable.PlaySound(name, Game.EffectsVolume); }
void TForm1::StopSong(TSong song) { SoundTable.StopSong(song); }
void TForm1::StartSong(TSong song) { SoundTable.StartSong(song); }
void TForm1::ApplyMusicVolume() { SoundTable.SetMusicVolume(Game.MusicVolume); }

}  // namespace pd
