// Where the main window reaches its songs and effects.
#include "app/main_window.h"

namespace pd {

// The songs and effects are read after the first frame; a sound asked for earlier reads them now.
void TForm1::PlaySound(std::string_view name) {
  FinishStartup();
  SoundTable.PlaySound(name, Game.EffectsVolume);
}
void TForm1::StopSong(TSong song) {
  FinishStartup();
  SoundTable.StopSong(song);
}
void TForm1::StartSong(TSong song) {
  FinishStartup();
  SoundTable.StartSong(song);
}
void TForm1::ApplyMusicVolume() {
  FinishStartup();
  SoundTable.SetMusicVolume(Game.MusicVolume);
}

}  // namespace pd
