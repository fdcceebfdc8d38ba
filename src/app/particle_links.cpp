// Where the main window reaches the particle manager: making and freeing it, the frame
// loop's update and drawing, and the effect the lost-life state starts.
#include <string_view>

#include "app/content_names.h"
#include "app/main_window.h"
#include "app/random.h"
#include "particles/particle_handle.h"

namespace pd {
namespace {

constexpr TPoint2 HudLivesPoint{510, 570};

}  // namespace

void TForm1::CreateParticleManager() {
  Game.ParticleManager = std::make_unique<TXParticleManager>();
  TXParticleManager& manager = *Game.ParticleManager;
  if (TRenderDevice* device = Host.Device()) manager.Canvas = &device->Canvas();
  manager.Image = Images.Find(ParticleSheetImage);
  manager.EmitterPick = &Random;  // emission has always drawn from the game's sequence
  manager.LoadFromArchive(Archive);
  manager.LoadFromArchive(Archive2);
}

void TForm1::FreeParticleManager() { Game.ParticleManager.reset(); }

void TForm1::UpdateParticles(float dt) {
  if (Game.ParticleManager) Game.ParticleManager->UpdateAll(dt);
}

void TForm1::DrawParticleSystems() {
  TXParticleManager* manager = Game.ParticleManager.get();
  TRenderDevice* device = Host.Device();
  if (!manager || !device) return;
  for (int i = 0; i < manager->Count(); ++i) {
    TXParticleSystem* system = manager->SystemAt(i);
    if (system->Name != HolderDrawnName) system->Draw(device->Canvas(), 0, 0);
  }
}

void TForm1::StartLifeChangeEffect() {
  if (Game.ParticleManager) Game.ParticleManager->Spawn(LifeChangeEffect, HudLivesPoint);
}

}  // namespace pd
