/*
 * Writes one text line per call that sums up the world, so replays can be compared frame by frame.
 * All sprites are folded into a single 64-bit FNV-1a value in engine order, so the same sprites in
 * a different order give a different checksum. The farmer's fields appear only while a level with
 * an actor exists.
 */
#include <exception>
#include "pdsnap/state_digest.h"

#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "app/main_window.h"
#include "app/random.h"
#include "objects/actor.h"

namespace pdsnap {
namespace {

// FNV-1a over bytes.
class THash {
 public:
  // These are the standard 64-bit FNV-1a offset basis and prime: each byte is XORed into the
  // value, which is then multiplied by the prime.
  uint64_t Value = 1469598103934665603ull;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) Value = (Value ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) { Bytes(&v, sizeof v); }
};

}  // namespace

void WriteStateDigest(std::FILE* out, int frame, pd::TForm1& form) {
  THash sprites;
  pd::TSpriteEngine& engine = *form.SpriteEngine;
  for (int i = 0; i < engine.Count(); ++i) {
    pd::TSprite& s = *engine.Sprite(i);
    // typeid names are implementation-defined, so digests match only between builds made with the
    // same compiler.
    const char* type = typeid(s).name();
    sprites.Bytes(type, std::strlen(type));
    sprites.Add(s.X);
    sprites.Add(s.Y);
    sprites.Add(s.Frame);
    sprites.Add(s.Visible);
    // The image name is hashed without a terminator or length, so its bytes run straight into the
    // next sprite's type name.
    sprites.Bytes(s.ImageName.data(), s.ImageName.size());
  }
  std::fprintf(out, "%d state %d", frame, int(pd::Game.ScreenState));
  if (const pd::TActor* a = form.Level ? form.Level->Actor : nullptr) {
    std::fprintf(out, " farmer %.3f %.3f v %.3f phase %d pose %d %s hp %.4f inv %.3f", a->X, a->Y, a->VelY,
                 int(a->JumpPhase), int(a->State), a->ImageName.c_str(), a->Health, a->InvulnTime);
  }
  // Before the first game the score and lives hold no number yet: shown as -1.
  auto number = [](int (pd::TForm1::*get)(), pd::TForm1& f) {
    try {
      return (f.*get)();
    } catch (const std::exception&) {
      return -1;
    }
  };
  std::fprintf(out, " score %d lives %d seed %u sprites %d %016llx\n", number(&pd::TForm1::GetScore, form),
               number(&pd::TForm1::GetLives, form), pd::RandomState(), engine.Count(),
               static_cast<unsigned long long>(sprites.Value));
}

}  // namespace pdsnap
