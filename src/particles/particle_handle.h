#pragma once
#include <memory>
#include <string_view>

#include "particles/particle_system.h"

namespace pd {

// A system its holder draws itself (stun stars, a bonus glow) carries this name; the frame
// loop's particle pass leaves it out.
inline constexpr std::string_view HolderDrawnName = "dontpaint";

// What a holder keeps of a particle system it started (a monster's stun stars and flame, a
// bonus glow). The manager frees a system once it has stopped and its last particle died, or
// when it is cleared; a handle neither keeps the system alive nor ever reaches it afterwards:
// Get() is null from then on, also after the manager itself is gone. The pointer Get()
// returns is good until the manager's next UpdateAll or Clear.
class TParticleHandle {
 public:
  TParticleHandle() = default;
  explicit TParticleHandle(const std::shared_ptr<TXParticleSystem>& system) : System(system) {}

  TXParticleSystem* Get() const { return System.lock().get(); }
  bool Alive() const { return !System.expired(); }
  explicit operator bool() const { return Alive(); }
  // Forget the system (it runs on in the manager).
  void Reset() { System.reset(); }

 private:
  std::weak_ptr<TXParticleSystem> System;
};

}  // namespace pd
