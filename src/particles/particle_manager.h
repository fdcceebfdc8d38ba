#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/asdb.h"
#include "particles/particle_handle.h"
#include "particles/particle_record.h"
#include "particles/particle_record_source.h"
#include "particles/particle_system.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/image.h"

namespace pd {

// The one owner of every live particle system. It holds the effect records by name, starts
// systems from them at a point, advances them every frame and frees the ones that finished.
class TXParticleManager {
 public:
  static constexpr int MaxSystems = 100;
  static constexpr size_t MaxNameLength = 255;

  TXParticleManager() = default;
  ~TXParticleManager() { Clear(); }
  TXParticleManager(const TXParticleManager&) = delete;
  TXParticleManager& operator=(const TXParticleManager&) = delete;

  TCanvas* Canvas = nullptr;         // where the frame loop and holders draw the systems
  const TImage* Image = nullptr;     // the particle sheet every new system uses
  TEmitterPick EmitterPick = nullptr;
  std::vector<TParticleRecord> Templates;
  std::vector<std::string> TemplateNames;  // lower-cased, parallel to Templates

  // Every record whose name ends in ".pss" (exactly, from the last dot on), whatever its kind;
  // a record that cannot be read still makes an all-zero template. Returns how many.
  int LoadFromArchive(TParticleRecordSource& archive);
  int LoadFromArchive(TASDb& archive);
  // Returns the new template's index.
  int LoadTemplate(TParticleRecordSource& archive, const std::string& name);
  int LoadTemplate(TASDb& archive, const std::string& name);
  // Names are not made unique: a later duplicate is never found.
  int AddTemplate(const TParticleBlock& block, std::string_view name);
  int AddTemplate(const TParticleRecord& record, std::string_view name);
  // Index of the first template of that name, ignoring letter case, or -1.
  int FindTemplate(std::string_view name) const;

  // A new emitting system at the point, or an empty handle for an unknown name or when
  // MaxSystems are alive.
  TParticleHandle Spawn(std::string_view name, TPoint2 point);
  TParticleHandle Spawn(int index, TPoint2 point);

  // Advances every system; one that neither emits nor has particles left is freed and the
  // last system takes its slot, which is then advanced in the same pass.
  void UpdateAll(float dt);
  int Count() const { return SystemCount; }
  // The system in slot i, or null; good until the next UpdateAll or Clear.
  TXParticleSystem* SystemAt(int i) const;
  void Clear();

 private:
  std::array<std::shared_ptr<TXParticleSystem>, MaxSystems> Systems;
  int SystemCount = 0;
};

}  // namespace pd
