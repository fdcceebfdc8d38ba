#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace pd {

class TCanvas;
class TImageStore;
class TSprite;

// Anything that keeps a pointer to a sprite (another sprite, the level) and must forget it
// before the sprite is freed.
class TSpriteWatcher {
 public:
  virtual void ForgetSprite(const TSprite& freed) = 0;

 protected:
  ~TSpriteWatcher() = default;
};

// The one sprite engine: owns every sprite, keeps them sorted by Z (lower Z is advanced and
// drawn first; among equal Z the newest comes first), and frees killed sprites only at the
// start of a frame (PurgeKilled), never in the middle of MoveAll.
class TSpriteEngine {
 public:
  explicit TSpriteEngine(TCanvas* canvas = nullptr, const TImageStore* images = nullptr);
  ~TSpriteEngine();
  TSpriteEngine(const TSpriteEngine&) = delete;
  TSpriteEngine& operator=(const TSpriteEngine&) = delete;

  TCanvas* Canvas;
  const TImageStore* Images;
  float WorldX = 0, WorldY = 0;  // the view origin; this game never moves it

  // Makes a sprite of class T in this engine; the engine owns it until it is purged.
  template <class T, class... TArgs>
  T& Create(TArgs&&... args) {
    return *new T(*this, std::forward<TArgs>(args)...);
  }

  int Count() const { return int(Sprites.size()); }
  // The sprite at a list position, or null outside the list.
  TSprite* Sprite(int index) const {
    return index >= 0 && index < Count() ? Sprites[std::size_t(index)] : nullptr;
  }
  int IndexOf(const TSprite* sprite) const;
  int KillQueueSize() const { return int(KillQueue.size()); }

  // Frees the queued sprites, the last queued first.
  void PurgeKilled();
  // Advances every sprite that was in the list when the pass began, once, in list order.
  // Sprites created during the pass are inserted at their Z position and first move in the
  // next frame; nothing leaves the list during the pass.
  void MoveAll(float dt);
  void PaintAll();

  // A watcher is told of every sprite freed from now on, until it stops watching. Watchers
  // that are not sprites stop watching themselves before they go.
  void Watch(TSpriteWatcher* watcher);
  void Unwatch(TSpriteWatcher* watcher);

 private:
  friend class TSprite;
  void Insert(TSprite* sprite);
  void Remove(TSprite* sprite);
  void QueueKill(TSprite* sprite);
  // A sprite is being freed: it leaves the list, the queue, and every holder forgets it.
  void Detach(TSprite* sprite);

  std::vector<TSprite*> Sprites;    // sorted by Z, ascending
  std::vector<TSprite*> KillQueue;  // in the order of Kill
  std::vector<TSpriteWatcher*> Holders;  // keepers of pointers to sprites
  std::vector<TSprite*> MovePass;   // the list as MoveAll found it
  bool Destroying = false;
};

}  // namespace pd
