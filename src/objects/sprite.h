#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/blend.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "objects/sprite_engine.h"

namespace pd {

class TTile;

enum TCollideMode : uint8_t { cmCircle = 0, cmRectangle = 1, cmQuadrangle = 2 };

// The base of every object of the game world. Construction inserts the sprite into its engine
// by Z; Kill queues it, and the engine frees it at the start of the next frame. Sprites are
// made with TSpriteEngine::Create and never deleted by anyone but the engine.
class TSprite : public TSpriteWatcher {
 public:
  explicit TSprite(TSpriteEngine& engine);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  TSpriteEngine& Engine() const { return *Owner; }
  int Z() const { return ZValue; }

  std::string Name;
  float X = 200, Y = 200;  // top-left corner of the drawn image
  bool Visible = true;
  // Taken out of the picture for good (the end-of-game scene): never drawn, whatever a blink
  // later does to Visible.
  bool KeptHidden = false;
  uint32_t DrawEffect = fxBlend;
  bool Mirror = false;
  int Red = 255, Green = 255, Blue = 255, Alpha = 255;
  bool CanCollide = false;
  bool Collided = false;
  std::string ImageName;
  int Frame = 0;
  float ScaleX = 1, ScaleY = 1;  // about the image centre
  bool Killed = false;
  bool Active = true;  // animation steps only while true
  TRect VisibleArea{-100, -100, 4400, 3300};  // relative to the view origin
  TPoint2 CollidePos;
  float CollideRadius = 0;
  TRect CollideRect;
  uint8_t CollideMode = cmCircle;

  virtual void SetName(std::string_view name) { Name = name; }
  virtual void SetRed(int v) { Red = v; }
  virtual void SetGreen(int v) { Green = v; }
  virtual void SetBlue(int v) { Blue = v; }
  virtual void SetAlpha(int v) { Alpha = v; }
  virtual void SetImageName(std::string_view name);
  virtual void SetFrame(int frame) { Frame = frame; }
  virtual void SetX(float x) { X = x; }
  virtual void SetY(float y) { Y = y; }
  // A new Z takes the sprite out of the list and inserts it again, newest first among equals.
  virtual void SetZ(int z);
  // Overlaps, then OnHit on both sides when they do.
  virtual bool Collide(TSprite& other);
  // Collide with every other sprite, from the last list position down to the first.
  virtual void CollideAll();
  // Killed sprites and sprites that cannot collide never overlap; touching edges do not.
  virtual bool Overlaps(TSprite& other);
  virtual void Kill();
  virtual void OnHit(TSprite& other) { (void)other; }
  virtual void Advance(float dt) { (void)dt; }
  virtual void Paint();

  // Cheap type test for the terrain code, which asks it of every sprite every tick.
  virtual TTile* AsTile() { return nullptr; }
  const TTile* AsTile() const { return const_cast<TSprite*>(this)->AsTile(); }
  // Another sprite this one points at is about to be freed (only for holders the engine watches).
  void ForgetSprite(const TSprite& freed) override { (void)freed; }

  // The image named by ImageName (ignoring case), or null.
  const TImage* Image() const;
  int FrameWidth() const;
  int FrameHeight() const;
  int ImagePatternCount() const;

 protected:
  // Holders of sprite pointers ask to be told before a sprite is freed.
  void WatchFrees();

 private:
  friend class TSpriteEngine;
  TSpriteEngine* Owner;
  int ZValue = 0;
  bool Watching = false;
  // Image lookup cache: the store's entry and index, or the store size when not found.
  mutable const TImage* CachedImage = nullptr;
  mutable int CachedIndex = -1;
  mutable int CachedStoreCount = -1;
};

}  // namespace pd
