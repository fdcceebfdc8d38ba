#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace pd {
namespace {
// Large enough to keep effects responsive, small enough not to stutter on a busy machine.
constexpr int MixBufferSamples = 1024;
constexpr int OutputChannels = 2;
}  // namespace

struct TSdlAudio::TState {
  struct TSong {
    Mix_Music* Music = nullptr;
    bool Looping = false;
    int Volume = MaxVolume;
  };
  bool Open = false;
  int MixChannels = 0;
  std::vector<TSong> Songs;           // handle = index + 1
  std::vector<Mix_Chunk*> Effects;    // handle = index + 1, channel = index
  TSongHandle Current = 0;            // the song last started

  TSong* Song(TSongHandle h) {
    if (h == 0 || h > Songs.size() || !Songs[h - 1].Music) return nullptr;
    return &Songs[h - 1];
  }
  Mix_Chunk* Effect(TEffectHandle h) { return (h == 0 || h > Effects.size()) ? nullptr : Effects[h - 1]; }
};

int MixerVolume(int volume) {
  constexpr int full = TAudio::MaxVolume;
  return (std::clamp(volume, 0, full) * MIX_MAX_VOLUME + full / 2) / full;
}

TSdlAudio::TSdlAudio() : State(std::make_unique<TState>()) {}

TSdlAudio::~TSdlAudio() { Close(); }

bool TSdlAudio::Start(int frequency, int channels) {
  if (State->Open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MOD);
  if (Mix_OpenAudio(frequency, AUDIO_S16SYS, OutputChannels, MixBufferSamples) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  State->MixChannels = Mix_AllocateChannels(std::max(channels, 1));
  State->Open = true;
  return true;
}

void TSdlAudio::Close() {
  if (!State->Open) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (TState::TSong& song : State->Songs)
    if (song.Music) Mix_FreeMusic(song.Music);
  for (Mix_Chunk* chunk : State->Effects)
    if (chunk) Mix_FreeChunk(chunk);
  State->Songs.clear();
  State->Effects.clear();
  State->Current = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  State->Open = false;
}

TSongHandle TSdlAudio::LoadSong(std::string_view path) {
  if (!State->Open) return 0;
  Mix_Music* music = Mix_LoadMUS(ResolvePath(path).c_str());
  if (!music) return 0;
  State->Songs.push_back({music, false, MaxVolume});
  return TSongHandle(State->Songs.size());
}

void TSdlAudio::FreeSong(TSongHandle h) {
  TState::TSong* song = State->Song(h);
  if (!song) return;
  if (State->Current == h) {
    Mix_HaltMusic();
    State->Current = 0;
  }
  Mix_FreeMusic(song->Music);
  song->Music = nullptr;
}

void TSdlAudio::PlaySong(TSongHandle h) {
  TState::TSong* song = State->Song(h);
  if (!song) return;
  // The mixer plays one song at a time; starting one always begins it from the top.
  if (Mix_PlayMusic(song->Music, song->Looping ? -1 : 1) != 0) return;
  Mix_VolumeMusic(MixerVolume(song->Volume));
  State->Current = h;
}

void TSdlAudio::StopSong(TSongHandle h) {
  if (!State->Song(h) || State->Current != h) return;
  Mix_HaltMusic();
  State->Current = 0;
}

void TSdlAudio::SetSongLooping(TSongHandle h, bool looping) {
  // Takes effect when the song is next started.
  if (TState::TSong* song = State->Song(h)) song->Looping = looping;
}

void TSdlAudio::SetSongMasterVolume(TSongHandle h, int volume) {
  TState::TSong* song = State->Song(h);
  if (!song) return;
  song->Volume = volume;
  if (State->Current == h) Mix_VolumeMusic(MixerVolume(volume));
}

TEffectHandle TSdlAudio::OpenEffect(std::string_view path) {
  if (!State->Open) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV(ResolvePath(path).c_str());
  if (!chunk) return 0;
  State->Effects.push_back(chunk);
  int needed = int(State->Effects.size());
  if (State->MixChannels < needed) State->MixChannels = Mix_AllocateChannels(needed);
  // Channels for effects are never handed out to a "free channel" request.
  Mix_ReserveChannels(needed);
  return TEffectHandle(needed);
}

int TSdlAudio::PlayEffect(TEffectHandle h) {
  Mix_Chunk* chunk = State->Effect(h);
  if (!chunk) return -1;
  return Mix_PlayChannel(int(h - 1), chunk, 0);
}

void TSdlAudio::StopEffect(TEffectHandle h) {
  // Halting channel -1 would halt every channel; a null handle must not get there.
  if (State->Effect(h)) Mix_HaltChannel(int(h - 1));
}

void TSdlAudio::SetChannelVolume(int channel, int volume) {
  // Channel -1 would set every channel's volume.
  if (!State->Open || channel < 0 || channel >= State->MixChannels) return;
  Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace pd
