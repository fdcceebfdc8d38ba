#pragma once
// A small world for the tests: a sprite engine drawing on a recording canvas, an image store
// with images of chosen sizes, and helpers for tiles and a plain walker.
#include <string>
#include <vector>

#include "app/game_globals.h"
#include "app/random.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"
#include "objects/walking.h"
#include "platform/image_store.h"
#include "platform/recording_canvas.h"

namespace pd::test {

class TWorld {
 public:
  TNullRenderDevice Device;
  TImageStore Images{&Device};
  TSpriteEngine Engine{&Device.Recorder, &Images};

  TWorld() {
    ResetGameGlobals();
    Randomize(12345);
  }

  const TImage& AddImage(const std::string& name, int w, int h, int patterns = 1) {
    TImage image;
    image.Name = name;
    image.PatternWidth = w;
    image.PatternHeight = h;
    image.PatternCount = patterns;
    image.Columns = patterns;
    image.TextureWidth = w * patterns;
    image.TextureHeight = h;
    image.Texture = Device.CreateTexture(image.TextureWidth, image.TextureHeight, nullptr);
    return Images.Add(image);
  }

  // The farmer's pictures at the sizes of the game's art, his shot and the spark.
  void AddFarmerImages() {
    for (const char* name : {"actor_walk_ul", "actor_walk_ur"}) AddImage(name, 52, 48, 8);
    for (const char* name : {"actor_fire_ul", "actor_fire_ur"}) AddImage(name, 52, 48, 4);
    AddImage("actor_walk_d", 36, 24, 8);
    for (const char* name : {"actor_idle_l", "actor_idle_r", "actor_front"}) AddImage(name, 52, 64, 6);
    for (const char* name : {"actor_dead_l", "actor_dead_r"}) AddImage(name, 52, 64, 8);
    AddImage("fire1", 16, 10);
    AddImage("Star", 16, 16);
  }

  // A collidable tile of the given kind and size at (x, y).
  TTile& AddTile(int kind, float x, float y, int w, int h, int z = 0) {
    TTile& tile = Engine.Create<TTile>();
    tile.Kind = kind;
    tile.SetTileWidth(w);
    tile.SetTileHeight(h);
    tile.CollideMode = cmRectangle;
    tile.CanCollide = kind != tkDecoration;
    tile.SetX(x);
    tile.SetY(y);
    tile.SetZ(z);
    return tile;
  }
};

// A walker as the farmer and the monsters are: a 32x48 box with the feet in the middle, moved
// sideways by WalkSpeed, recording what it touched.
class TTestWalker : public TWalking {
 public:
  static constexpr int Width = 32, Height = 48;

  explicit TTestWalker(TSpriteEngine& engine) : TWalking(engine) {
    BoxLeft = 0;
    BoxTop = 0;
    BoxRight = Width;
    BoxBottom = Height;
    FootLeft = 14;
    FootRight = 18;
    CanCollide = true;
    CollideMode = cmRectangle;
    Gravity = WalkerGravity;
    JumpImpulse = JumpImpulseNormal;
    FallLimit = 280;
  }

  float WalkSpeed = 0;  // pixels per second, + right
  std::vector<TSprite*> Hits;

  void Advance(float dt) override {
    SnapshotBox();
    SetX(X + WalkSpeed * dt);
    TWalking::Advance(dt);
  }
  void OnHit(TSprite& other) override { Hits.push_back(&other); }

  // Standing with the feet on a tile top (walkers sink 2 px into what they stand on).
  void StandOn(TTile& tile, float x) {
    SetX(x);
    SetY(float(tile.CollideRect.Top) + 2 - Height);
    Ground = &tile;
    SetJumpPhase(Grounded);
  }
  float Feet() const { return Y + float(BoxBottom); }
};

}  // namespace pd::test
