#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/shared_library.h"

namespace pd {
namespace {
// Large enough to keep effects responsive, small enough not to stutter on a busy machine.
constexpr int MixBufferSamples = 1024;
constexpr int OutputChannels = 2;

#define PD_MIXER_FUNCTIONS(X)                                                                     \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(ReserveChannels) X(LoadMUS)   \
  X(FreeMusic) X(PlayMusic) X(HaltMusic) X(VolumeMusic) X(LoadWAV) X(FreeChunk) X(PlayChannel)   \
  X(HaltChannel) X(Volume)

// SDL2_mixer's functions, found when sound first starts (see TSharedLibrary).
struct TMixer {
#define PD_MIXER_FIELD(name) decltype(&Mix_##name) name = nullptr;
  PD_MIXER_FUNCTIONS(PD_MIXER_FIELD)
#undef PD_MIXER_FIELD
};

// The mixer, loaded once; null, with `why` set, when it cannot be (the game then runs silent).
const TMixer* LoadMixer(std::string& why) {
  static TSharedLibrary library(PD_SDL_MIXER_SONAME);
  static TMixer mixer;
  static const bool bound = [] {
    bool all = library.Loaded();
#define PD_MIXER_BIND(name) all = all && library.Bind(mixer.name, "Mix_" #name);
    PD_MIXER_FUNCTIONS(PD_MIXER_BIND)
#undef PD_MIXER_BIND
    return all;
  }();
  if (!bound) why = library.Error();
  return bound ? &mixer : nullptr;
}
}  // namespace

struct TSdlAudio::TState {
  struct TSong {
    Mix_Music* Music = nullptr;
    bool Looping = false;
    int Volume = MaxVolume;
  };
  const TMixer* Mix = nullptr;  // set while Open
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
  std::string why;
  const TMixer* mix = LoadMixer(why);
  if (!mix) {
    std::fprintf(stderr, "plotdefender: no sound: %s\n", why.c_str());
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  mix->Init(MIX_INIT_MOD);
  if (mix->OpenAudio(frequency, AUDIO_S16SYS, OutputChannels, MixBufferSamples) != 0) {
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  State->Mix = mix;
  State->MixChannels = mix->AllocateChannels(std::max(channels, 1));
  State->Open = true;
  return true;
}

void TSdlAudio::Close() {
  if (!State->Open) return;
  State->Mix->HaltMusic();
  State->Mix->HaltChannel(-1);
  for (TState::TSong& song : State->Songs)
    if (song.Music) State->Mix->FreeMusic(song.Music);
  for (Mix_Chunk* chunk : State->Effects)
    if (chunk) State->Mix->FreeChunk(chunk);
  State->Songs.clear();
  State->Effects.clear();
  State->Current = 0;
  State->Mix->CloseAudio();
  State->Mix->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  State->Mix = nullptr;
  State->Open = false;
}

TSongHandle TSdlAudio::LoadSong(std::string_view path) {
  if (!State->Open) return 0;
  Mix_Music* music = State->Mix->LoadMUS(ResolvePath(path).c_str());
  if (!music) return 0;
  State->Songs.push_back({music, false, MaxVolume});
  return TSongHandle(State->Songs.size());
}

void TSdlAudio::FreeSong(TSongHandle h) {
  TState::TSong* song = State->Song(h);
  if (!song) return;
  if (State->Current == h) {
    State->Mix->HaltMusic();
    State->Current = 0;
  }
  State->Mix->FreeMusic(song->Music);
  song->Music = nullptr;
}

void TSdlAudio::PlaySong(TSongHandle h) {
  TState::TSong* song = State->Song(h);
  if (!song) return;
  // The mixer plays one song at a time; starting one always begins it from the top.
  if (State->Mix->PlayMusic(song->Music, song->Looping ? -1 : 1) != 0) return;
  State->Mix->VolumeMusic(MixerVolume(song->Volume));
  State->Current = h;
}

void TSdlAudio::StopSong(TSongHandle h) {
  if (!State->Song(h) || State->Current != h) return;
  State->Mix->HaltMusic();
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
  if (State->Current == h) State->Mix->VolumeMusic(MixerVolume(volume));
}

TEffectHandle TSdlAudio::OpenEffect(std::string_view path) {
  if (!State->Open) return 0;
  Mix_Chunk* chunk = State->Mix->LoadWAV(ResolvePath(path).c_str());
  if (!chunk) return 0;
  State->Effects.push_back(chunk);
  int needed = int(State->Effects.size());
  if (State->MixChannels < needed) State->MixChannels = State->Mix->AllocateChannels(needed);
  // Channels for effects are never handed out to a "free channel" request.
  State->Mix->ReserveChannels(needed);
  return TEffectHandle(needed);
}

int TSdlAudio::PlayEffect(TEffectHandle h) {
  Mix_Chunk* chunk = State->Effect(h);
  if (!chunk) return -1;
  return State->Mix->PlayChannel(int(h - 1), chunk, 0);
}

void TSdlAudio::StopEffect(TEffectHandle h) {
  // Halting channel -1 would halt every channel; a null handle must not get there.
  if (State->Effect(h)) State->Mix->HaltChannel(int(h - 1));
}

void TSdlAudio::SetChannelVolume(int channel, int volume) {
  // Channel -1 would set every channel's volume.
  if (!State->Open || channel < 0 || channel >= State->MixChannels) return;
  State->Mix->Volume(channel, MixerVolume(volume));
}

}  // namespace pd
