/*
 * Registers each sprite with its engine on construction and unregisters it on destruction. SetZ
 * reorders a sprite by removing and reinserting it, and Kill only marks and queues it. Overlaps
 * stores its answer in Collided, and Collide then notifies both sides. Image lookups are cached
 * and checked against the store on every call.
 */
#include "objects/sprite.h"

#include <algorithm>

#include "objects/rounding.h"
#include "objects/sprite_engine.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/image_store.h"

namespace pd {

TSprite::TSprite(TSpriteEngine& engine) : Owner(&engine) { Owner->Insert(this); }

TSprite::~TSprite() { Owner->Detach(this); }

void TSprite::SetImageName(std::string_view name) {
  if (ImageName == name) return;
  ImageName = name;
  // Clearing all three cache fields makes the next Image call look the new name up again.
  CachedImage = nullptr;
  CachedIndex = -1;
  CachedStoreCount = -1;
}

void TSprite::SetZ(int z) {
  if (z == ZValue) return;
  // Remove finds the sprite by a binary search on its current Z, so ZValue may change only between
  // Remove and Insert.
  Owner->Remove(this);
  ZValue = z;
  Owner->Insert(this);
}

bool TSprite::Overlaps(TSprite& other) {
  // Collided is reset first, so a pair that is refused also reads false.
  Collided = false;
  if (!CanCollide || !other.CanCollide || Killed || other.Killed) return false;
  if (CollideMode == cmCircle) {
    const float dx = CollidePos.X - other.CollidePos.X, dy = CollidePos.Y - other.CollidePos.Y;
    const float r = CollideRadius + other.CollideRadius;
    // The comparison is strict: with radii 2 and 3 and centres 5 apart, 25 > 25 is false, so
    // touching circles do not collide.
    Collided = r * r > dx * dx + dy * dy;
  } else {
    // The quadrangle mode is never used by the game; it tests the rectangles.
    const TRect& a = CollideRect;
    const TRect& b = other.CollideRect;
    Collided = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  }
  return Collided;
}

bool TSprite::Collide(TSprite& other) {
  if (!Overlaps(other)) return false;
  OnHit(other);
  other.OnHit(*this);
  return true;
}

void TSprite::CollideAll() {
  for (int i = Owner->Count() - 1; i >= 0; --i) {
    TSprite* s = Owner->Sprite(i);
    if (s && s != this) Collide(*s);
  }
}

void TSprite::Kill() {
  // The Killed guard keeps a sprite from being queued twice.
  if (Killed) return;
  Killed = true;
  Owner->QueueKill(this);
}

const TImage* TSprite::Image() const {
  const TImageStore* store = Owner->Images;
  if (!store) return nullptr;
  // A cached pointer stays valid while the store still holds that entry at that index. A cached
  // miss stays a miss until the store's count changes.
  if (CachedImage) {
    if (store->At(CachedIndex) == CachedImage) return CachedImage;
  } else if (CachedStoreCount == store->Count()) {
    return nullptr;
  }
  CachedIndex = store->IndexOf(ImageName);
  CachedImage = store->At(CachedIndex);
  CachedStoreCount = store->Count();
  return CachedImage;
}

int TSprite::FrameWidth() const {
  const TImage* image = Image();
  return image ? image->PatternWidth : 0;
}

int TSprite::FrameHeight() const {
  const TImage* image = Image();
  return image ? image->PatternHeight : 0;
}

int TSprite::ImagePatternCount() const {
  const TImage* image = Image();
  return image ? image->PatternCount : 0;
}

void TSprite::Paint() {
  if (!Visible || KeptHidden) return;
  TCanvas* canvas = Owner->Canvas;
  const TImage* image = Image();
  if (!canvas || !image) return;
  const float x = X - Owner->WorldX, y = Y - Owner->WorldY;
  if (!(x > float(VisibleArea.Left) && y > float(VisibleArea.Top) && x < float(VisibleArea.Right) &&
        y < float(VisibleArea.Bottom)))
    return;
  // Rounding puts the image on whole pixels, with ties going to even, so 2.5 becomes 2.
  const float left = float(RoundI(x)), top = float(RoundI(y));
  const float w = float(image->PatternWidth), h = float(image->PatternHeight);
  TQuad quad;
  if (ScaleX == 1.0f && ScaleY == 1.0f) {
    quad = TQuad::FromRect(left, top, left + w, top + h);
  } else {
    const float cx = left + w * 0.5f, cy = top + h * 0.5f;
    const float hw = w * ScaleX * 0.5f, hh = h * ScaleY * 0.5f;
    quad = TQuad::FromRect(cx - hw, cy - hh, cx + hw, cy + hh);
  }
  auto channel = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
  const TColor color = MakeColor(channel(Alpha), channel(Red), channel(Green), channel(Blue));
  canvas->DrawImage(*image, Frame, quad, TColor4::Solid(color), DrawEffect, Mirror ? mirHorizontal : mirNone);
}

void TSprite::WatchFrees() {
  if (Watching) return;
  Watching = true;
  Owner->Watch(this);
}

}  // namespace pd
