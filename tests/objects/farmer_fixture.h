#pragma once
// A farmer on a floor, answered by fake links instead of a level and a window: the tests hold
// his keys, read his score, sounds and lost lives. The game is in play.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_states.h"
#include "objects/actor.h"
#include "objects/cartridge.h"
#include "objects/enemy.h"
#include "objects/world_fixture.h"

namespace pd::test {

class TFakeLinks : public TPlayLinks {
 public:
  std::array<bool, 4> Keys{};
  float NoFire = 0;
  int Score = 0;
  int LivesLost = 0;
  std::vector<std::string> Sounds;

  bool ActionHeld(TAction action) const override { return Keys[size_t(action)]; }
  float NoFireLeft() const override { return NoFire; }
  void AddScore(int points) override { Score += points; }
  void RaiseLifeLost() override { ++LivesLost; }
  void PlaySound(std::string_view name) override { Sounds.emplace_back(name); }
  int Count(std::string_view sound) const {
    int n = 0;
    for (const std::string& s : Sounds) n += s == sound;
    return n;
  }
};

// A monster that stands where it is put, in the box it is given: only its contact and shot
// answers matter here, not its poses.
class TStillMonster : public TEnemy {
 public:
  using TEnemy::TEnemy;
  void Advance(float) override {}
  void SetState(uint8_t s) override { State = s; }
};

class TFarmerWorld : public TWorld {
 public:
  static constexpr float FloorY = 400;
  static constexpr float Dt = 0.01f;

  TFakeLinks Links;
  TTile* Floor = nullptr;
  TActor* Actor = nullptr;

  TFarmerWorld() {
    Game.ScreenState = Playing;
    AddFarmerImages();
    Floor = &AddTile(tkBlock, 0, FloorY, 800, 32);
    Actor = &Engine.Create<TActor>(&Links);
    Actor->MuzzleY = 45;
    Actor->SpawnX = 300;
    Actor->SpawnY = FloorY - 100;
    Actor->SpawnZ = 10;
    Actor->Respawn();
    Run(1.0f);  // he lands on the floor
  }

  void Tick(float dt = Dt) {
    Engine.PurgeKilled();
    Engine.MoveAll(dt);
  }
  void Run(float seconds, float dt = Dt) {
    for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i) Tick(dt);
  }
  void Hold(TPlayLinks::TAction action, bool held = true) { Links.Keys[size_t(action)] = held; }

  template <class T>
  int CountOf() const {
    int n = 0;
    for (int i = 0; i < Engine.Count(); ++i)
      if (auto* s = dynamic_cast<T*>(Engine.Sprite(i)); s && !s->Killed) ++n;
    return n;
  }

  // A player's seed shot 16x10 at (x, y), flying right unless told otherwise.
  TCartridge& AddShot(float x, float y, float life = 0.6f, float vx = 400,
                      int targets = TCartridge::TargetMonsters) {
    auto& shot = Engine.Create<TCartridge>();
    shot.SetImageName("fire1");
    shot.SetX(x);
    shot.SetY(y);
    shot.VelX = vx;
    shot.Life = life;
    shot.Targets = targets;
    shot.ShotWidth = 16;
    shot.ShotHeight = 10;
    shot.CollideMode = cmRectangle;
    shot.CollideRect = {int(x), int(y), int(x) + 16, int(y) + 10};
    shot.CanCollide = true;
    return shot;
  }

  // A monster as the contact and shot rules see it: a box at (x, y), grounded where it is.
  TEnemy& AddMonster(float x, float y, int w = 40, int h = 48) {
    auto& m = Engine.Create<TStillMonster>();
    m.BoxRight = w;
    m.BoxBottom = h;
    m.FootLeft = float(w / 2 - 2);
    m.FootRight = float(w / 2 + 2);
    m.CanCollide = true;
    m.CollideMode = cmRectangle;
    m.SetX(x);
    m.SetY(y);
    m.CollideRect = {int(x), int(y), int(x) + w, int(y) + h};
    m.Health = 1.0f;
    return m;
  }
};

}  // namespace pd::test
