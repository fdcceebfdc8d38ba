#include "objects/sprite_engine.h"

#include <algorithm>

#include "objects/sprite.h"

namespace pd {
namespace {
constexpr size_t ReservedSprites = 512;
}

TSpriteEngine::TSpriteEngine(TCanvas* canvas, const TImageStore* images) : Canvas(canvas), Images(images) {
  Sprites.reserve(ReservedSprites);
  KillQueue.reserve(ReservedSprites);
  MovePass.reserve(ReservedSprites);
}

TSpriteEngine::~TSpriteEngine() {
  Destroying = true;  // sprites freed now need not leave the lists one by one
  for (auto it = Sprites.rbegin(); it != Sprites.rend(); ++it) delete *it;
  Sprites.clear();
  KillQueue.clear();
  Holders.clear();
}

int TSpriteEngine::IndexOf(const TSprite* sprite) const {
  if (!sprite) return -1;
  const int z = sprite->ZValue;
  auto first = std::lower_bound(Sprites.begin(), Sprites.end(), z,
                                [](const TSprite* s, int value) { return s->ZValue < value; });
  for (auto it = first; it != Sprites.end() && (*it)->ZValue == z; ++it)
    if (*it == sprite) return int(it - Sprites.begin());
  return -1;
}

void TSpriteEngine::Insert(TSprite* sprite) {
  // Before the first sprite whose Z is not lower: the newest of equal Z comes first.
  auto at = std::lower_bound(Sprites.begin(), Sprites.end(), sprite->ZValue,
                             [](const TSprite* s, int value) { return s->ZValue < value; });
  Sprites.insert(at, sprite);
}

void TSpriteEngine::Remove(TSprite* sprite) {
  const int i = IndexOf(sprite);
  if (i >= 0) Sprites.erase(Sprites.begin() + i);
}

void TSpriteEngine::QueueKill(TSprite* sprite) { KillQueue.push_back(sprite); }

void TSpriteEngine::Detach(TSprite* sprite) {
  if (Destroying) return;
  Remove(sprite);
  auto queued = std::find(KillQueue.begin(), KillQueue.end(), sprite);
  if (queued != KillQueue.end()) KillQueue.erase(queued);
  if (sprite->Watching) Unwatch(sprite);
  for (TSpriteWatcher* holder : Holders) holder->ForgetSprite(*sprite);
}

void TSpriteEngine::Watch(TSpriteWatcher* watcher) { Holders.push_back(watcher); }

void TSpriteEngine::Unwatch(TSpriteWatcher* watcher) {
  auto it = std::find(Holders.begin(), Holders.end(), watcher);
  if (it != Holders.end()) Holders.erase(it);
}

void TSpriteEngine::PurgeKilled() {
  // A destructor may queue further sprites; they are freed in the same purge.
  while (!KillQueue.empty()) delete KillQueue.back();
}

void TSpriteEngine::MoveAll(float dt) {
  // A snapshot, so that a sprite created or moved in Z during the pass neither makes another
  // sprite miss its step nor take two. The vector keeps its capacity: no allocation per frame.
  MovePass.assign(Sprites.begin(), Sprites.end());
  for (TSprite* sprite : MovePass) sprite->Advance(dt);
  MovePass.clear();
}

void TSpriteEngine::PaintAll() {
  for (size_t i = 0; i < Sprites.size(); ++i) Sprites[i]->Paint();
}

}  // namespace pd
