/*
 * Loads .pss records as decoded templates, each kept with a lowercase name. Spawns running systems
 * from those templates into a fixed, packed slot array. The slots are the only owners, and handles
 * hold weak references. UpdateAll frees each system that has stopped emitting and has no particles
 * left.
 */
#include "particles/particle_manager.h"

#include <cstring>

#include "particles/archive_record_source.h"
#include "platform/text_util.h"

namespace pd {
namespace {

constexpr std::string_view ParticleExtension = ".pss";

bool HasParticleExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  // Only the text from the last dot counts, and the match is case-sensitive: "a.b.pss" passes, but
  // "a.PSS" does not.
  return dot != std::string_view::npos && name.substr(dot) == ParticleExtension;
}

}  // namespace

int TXParticleManager::LoadFromArchive(TParticleRecordSource& archive) {
  int loaded = 0;
  const int count = archive.RecordCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = archive.RecordName(i);
    if (!HasParticleExtension(name)) continue;
    LoadTemplate(archive, name);
    // The count includes records that failed to read, because LoadTemplate still adds a zeroed
    // template for them.
    ++loaded;
  }
  return loaded;
}

int TXParticleManager::LoadFromArchive(TASDb& archive) {
  TArchiveRecordSource source(archive);
  return LoadFromArchive(source);
}

int TXParticleManager::LoadTemplate(TASDb& archive, const std::string& name) {
  TArchiveRecordSource source(archive);
  return LoadTemplate(source, name);
}

int TXParticleManager::LoadTemplate(TParticleRecordSource& archive, const std::string& name) {
  TParticleBlock block{};
  std::vector<uint8_t> data;
  if (archive.ReadRecord(name, data) && !data.empty())
    std::memcpy(block.data(), data.data(), data.size() < block.size() ? data.size() : block.size());
  return AddTemplate(block, name);
}

int TXParticleManager::AddTemplate(const TParticleBlock& block, std::string_view name) {
  return AddTemplate(DecodeParticleRecord(block), name);
}

int TXParticleManager::AddTemplate(const TParticleRecord& record, std::string_view name) {
  Templates.push_back(record);
  // Names are cut to MaxNameLength here, but FindTemplate does not cut its key, so a longer key
  // never matches.
  TemplateNames.push_back(LowerCase(name.substr(0, MaxNameLength)));
  return int(Templates.size()) - 1;
}

int TXParticleManager::FindTemplate(std::string_view name) const {
  const std::string key = LowerCase(name);
  for (size_t i = 0; i < TemplateNames.size(); ++i)
    if (TemplateNames[i] == key) return int(i);
  return -1;
}

TParticleHandle TXParticleManager::Spawn(std::string_view name, TPoint2 point) {
  return Spawn(FindTemplate(name), point);
}

TParticleHandle TXParticleManager::Spawn(int index, TPoint2 point) {
  // An unknown name (index -1), an index out of range or a full slot array gives an empty handle.
  if (index < 0 || size_t(index) >= Templates.size() || SystemCount >= MaxSystems) return {};
  auto system = std::make_shared<TXParticleSystem>(Templates[size_t(index)], Image,
                                                   TXParticleSystem::DefaultCapacity, EmitterPick);
  system->Name = TemplateNames[size_t(index)];
  system->MoveTo(point.X, point.Y, false);
  system->Start();
  Systems[size_t(SystemCount++)] = system;
  return TParticleHandle(system);
}

void TXParticleManager::UpdateAll(float dt) {
  int i = 0;
  while (i < SystemCount) {
    TXParticleSystem& system = *Systems[size_t(i)];
    system.Update(dt);
    if (!system.Emitting() && system.Count() == 0) {
      const int last = --SystemCount;
      // The last system moves into slot i to keep the array packed. i is not advanced, so the
      // moved system is still updated in this pass.
      if (i != last) Systems[size_t(i)] = std::move(Systems[size_t(last)]);  // frees slot i's system
      else Systems[size_t(i)].reset();
    } else {
      ++i;
    }
  }
}

TXParticleSystem* TXParticleManager::SystemAt(int i) const {
  return i >= 0 && i < SystemCount ? Systems[size_t(i)].get() : nullptr;
}

void TXParticleManager::Clear() {
  for (int i = 0; i < SystemCount; ++i) Systems[size_t(i)].reset();
  SystemCount = 0;
}

}  // namespace pd
