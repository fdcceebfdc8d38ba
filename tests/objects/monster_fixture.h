#pragma once
// Monsters on the farmer's floor, answered by fake links: the tests read the monster count,
// the level-complete signals and the sounds. Every kind has its pictures at the game's sizes.
#include <string>
#include <string_view>
#include <vector>

#include "objects/action_enemy.h"
#include "objects/enemy_kinds.h"
#include "objects/farmer_fixture.h"
#include "objects/monster_links.h"

namespace pd::test {

class TFakeMonsterLinks : public TMonsterLinks {
 public:
  TActor* Farmer = nullptr;
  int MonsterCount = 0;
  int Completions = 0;
  std::vector<std::string> Sounds;

  TActor* Player() const override { return Farmer; }
  void PlaySound(std::string_view name) override { Sounds.emplace_back(name); }
  void ChangeMonsterCount(int delta) override { MonsterCount += delta; }
  void RaiseLevelComplete() override { ++Completions; }
  int Count(std::string_view sound) const {
    int n = 0;
    for (const std::string& s : Sounds) n += s == sound;
    return n;
  }
};

struct TMonsterArt {
  int Width, Height;
};
// By kind: the sizes of the cast.
inline constexpr TMonsterArt MonsterArt[7] = {{0, 0}, {48, 44}, {40, 48}, {48, 48}, {64, 60}, {56, 40}, {40, 56}};

inline void AddMonsterImages(TWorld& w) {
  for (int kind = FirstMonsterKind; kind <= LastMonsterKind; ++kind) {
    const std::string n = "e" + std::to_string(kind);
    const TMonsterArt a = MonsterArt[kind];
    w.AddImage(n + "_go", a.Width, a.Height, 8);
    w.AddImage(n + "_alarm", a.Width, a.Height, 6);
    w.AddImage(n + "_jump", a.Width, a.Height, EnemyKinds[size_t(kind)].JumpLastFrames + 1);
    if (kind >= 3) w.AddImage(n + "_fire", a.Width, a.Height, 6);
  }
  w.AddImage("e3_shot", 14, 14);
  w.AddImage("e5_shot", 12, 12);
}

class TMonsterWorld : public TFarmerWorld {
 public:
  TFakeMonsterLinks MonsterLinks;

  TMonsterWorld() {
    MonsterLinks.Farmer = Actor;
    AddMonsterImages(*this);
    Game.MaxActiveMonsters = 10;
    Game.StunDuration = 8;
  }

  // A monster standing on the floor with its left edge at x, set up from a map entry.
  TActionEnemy& Place(int kindByte, float x, int step, std::vector<TMapPoint> path = {}) {
    TEnemyInfo e;
    e.X = int(x);
    e.Y = int(FloorY) + 2 - MonsterArt[kindByte & KindByteMask].Height;
    e.Z = 10;
    e.Kind = kindByte;
    e.Step = step;
    e.Points = std::move(path);
    auto& m = Engine.Create<TActionEnemy>(&MonsterLinks);
    m.SetUp(e);
    return m;
  }
};

}  // namespace pd::test
