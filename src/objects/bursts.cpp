/*
 * Spawns the short-lived sprites for crate and fruit effects: star sparks that drift and fall,
 * fading spray sparks, and a dropped fruit. Both spark kinds get SetUpSpark's placement within a
 * 20 px square and its scaled, blended look. The Random draws happen in a fixed order, so the
 * sequence stays the same from run to run.
 */
#include "objects/bursts.h"

#include <string>

#include "app/random.h"
#include "objects/cartridge.h"
#include "objects/green_apple.h"
#include "objects/particle_sprite.h"
#include "objects/sprite_engine.h"

namespace pd {
namespace {
constexpr int SparkZ = 5;
constexpr float SparkScale = 1.2f;
constexpr int StarBurstCount = 7, SprayBurstCount = 16;
constexpr int Spread = 20;  // sparks start within a 20 px square
constexpr double StarLife = 2.0;
constexpr int FruitZ = 5;
constexpr float FruitHop = 135;

void SetUpSpark(TSprite& spark, float x, float y) {
  spark.SetImageName(SparkImage);
  // Two draws, x first: argument order must not decide which is which.
  const float sx = x + float(Random(Spread));
  const float sy = y + float(Random(Spread));
  spark.SetX(sx);
  spark.SetY(sy);
  spark.SetZ(SparkZ);
  spark.ScaleX = spark.ScaleY = SparkScale;
  spark.DrawEffect = fxBlend;
}
}  // namespace

void StarBurst(TSpriteEngine& engine, float x, float y) {
  for (int i = 0; i < StarBurstCount; ++i) {
    auto& star = engine.Create<TParticleSprite>();
    SetUpSpark(star, x, y);
    star.LifeTime = StarLife;
    // Each star draws its horizontal speed, upward speed and downward pull, in that order.
    star.VelocityX = Random(41) - 20;
    star.VelocityY = -Random(50);
    star.AccelX = 0;
    star.AccelY = Random(40) + 50;
  }
}

void SprayBurst(TSpriteEngine& engine, float x, float y) {
  for (int i = 0; i < SprayBurstCount; ++i) {
    auto& spray = engine.Create<TSpray>();
    SetUpSpark(spray, x, y);
    // Spray sparks get only a velocity; TSpray's own Advance fades them and kills them.
    spray.VelX = float(Random(41) - 20);
    spray.VelY = float(-Random(50));
  }
}

// One more draw picks the image from the two DroppedFruitImages entries, after whatever draws the
// caller has already made.
void DropFruit(TSpriteEngine& engine, float x, float y) {
  // A pear or a plum hops out of the crate.
  TGreenApple::Make(engine, DroppedFruitImages[size_t(Random(int(DroppedFruitImages.size())))], x, y, FruitZ,
                    FruitHop, true);
}

}  // namespace pd
