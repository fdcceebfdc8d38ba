/*
 * Tests a particle manager that loads named templates from a record source, spawns systems from
 * them into a capped list, updates and removes those systems, and hands out handles that read as
 * empty once their system is freed. TFakeArchive serves records from an in-memory table and counts
 * every read. The tests check which records load, how names are matched, the slot order after
 * removals, and handle validity after stopping, clearing or destroying the manager.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "particles/particle_manager.h"
#include "platform/text_util.h"
#include "particle_test_util.h"

namespace pd {
namespace {

using test::StillRecord;

// Records by name in table order; names listed in Unreadable fail to read.
class TFakeArchive : public TParticleRecordSource {
 public:
  // Name and raw bytes for each record, in the order RecordCount and RecordName index them.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> Records;
  // Names that ReadRecord refuses before any lookup, matched with exact case, unlike the
  // case-insensitive lookup in Records.
  std::vector<std::string> Unreadable;
  // Incremented on every ReadRecord call, failed ones included.
  int Reads = 0;

  int RecordCount() override { return int(Records.size()); }
  std::string RecordName(int i) override {
    // An index outside 0..RecordCount-1 yields a fixed marker name instead of reading past the
    // table.
    return i >= 0 && i < RecordCount() ? Records[size_t(i)].first : "[invalid-record-#]";
  }
  // Unreadable is checked first, then the first case-insensitive match wins; on failure data is
  // left as it was.
  bool ReadRecord(const std::string& name, std::vector<uint8_t>& data) override {
    ++Reads;
    for (const auto& u : Unreadable)
      if (u == name) return false;
    for (const auto& [n, bytes] : Records)
      if (EqualsIgnoreCase(n, name)) {
        data = bytes;
        return true;
      }
    return false;
  }
  void Add(const std::string& name, const TParticleRecord& r, size_t size = ParticleRecordSize) {
    TParticleBlock b = EncodeParticleRecord(r);
    // Keeps only the first size bytes of the full encoded block, so a size below
    // ParticleRecordSize gives a truncated record.
    Records.push_back({name, std::vector<uint8_t>(b.begin(), b.begin() + long(size))});
  }
};

// A StillRecord that differs only in its emission time, so templates can be told apart by
// EmitDuration.
TParticleRecord WithDuration(float seconds) {
  TParticleRecord r = StillRecord();
  r.EmitDuration = seconds;
  return r;
}

// Only names ending in a lowercase ".pss" after at least one other character are loaded; each is
// stored in lower case, in archive order.
TEST(ParticleManager, LoadsEveryRecordWithTheExactExtension) {
  TFakeArchive archive;
  TParticleRecord r = StillRecord();
  archive.Add("Score_Change.pss", r);
  archive.Add("logo", r);
  archive.Add("upper.PSS", r);
  archive.Add("old.pss.bak", r);
  archive.Add("pss", r);
  archive.Add("two.dots.pss", r);
  archive.Add("short.pss", r, 24);  // up to Life1: the rest reads as zeros
  archive.Add("broken.pss", r);
  archive.Unreadable = {"broken.pss"};
  TXParticleManager manager;
  // Of eight records, logo, upper.PSS (wrong case), old.pss.bak and a bare "pss" are skipped,
  // leaving four.
  EXPECT_EQ(manager.LoadFromArchive(archive), 4);
  EXPECT_EQ(manager.TemplateNames,
            (std::vector<std::string>{"score_change.pss", "two.dots.pss", "short.pss", "broken.pss"}));
  EXPECT_EQ(manager.Templates[0], r);
  // EmitDuration lies at bytes 20..23, inside the 24 kept bytes, so it survives, while Life2 lies
  // beyond them and reads as zero.
  EXPECT_EQ(manager.Templates[2].EmitDuration, r.EmitDuration);
  EXPECT_EQ(manager.Templates[2].Life2, 0.0f);
  EXPECT_EQ(manager.Templates[3], TParticleRecord{});  // unreadable: all zeros, never emits
}

TEST(ParticleManager, FindsNamesIgnoringCaseFirstOneWins) {
  TXParticleManager manager;
  // AddTemplate returns the new template's index and accepts a name that differs from an earlier
  // one only in case.
  EXPECT_EQ(manager.AddTemplate(WithDuration(1), "score_change.pss"), 0);
  EXPECT_EQ(manager.AddTemplate(WithDuration(2), "SCORE_CHANGE.pss"), 1);
  EXPECT_EQ(manager.FindTemplate("Score_Change.PSS"), 0);
  // No extension is added or stripped, so a name without ".pss" matches nothing.
  EXPECT_EQ(manager.FindTemplate("score_change"), -1);
  TParticleHandle h = manager.Spawn("Score_Change.PSS", {310, 570});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.Get()->Params.EmitDuration, 1.0f);
  EXPECT_EQ(h.Get()->X, 310.0f);
  // Spawn sets both the current and the previous position to the given point.
  EXPECT_EQ(h.Get()->PrevY, 570.0f);
  EXPECT_TRUE(h.Get()->Emitting());
  EXPECT_FALSE(manager.Spawn("nothing.pss", {0, 0}));
  // Spawning by an index with no template fails just as an unknown name does, and neither adds a
  // system.
  EXPECT_FALSE(manager.Spawn(7, {0, 0}));
  EXPECT_EQ(manager.Count(), 1);
  // Names keep at most 255 characters.
  manager.AddTemplate(StillRecord(), std::string(300, 'a'));
  EXPECT_EQ(manager.TemplateNames.back().size(), 255u);
}

TEST(ParticleManager, TheHundredAndFirstSystemIsRefused) {
  TImage sheet = test::SheetImage();
  TXParticleManager manager;
  manager.Image = &sheet;
  manager.AddTemplate(StillRecord(), "glow.pss");
  for (int i = 0; i < TXParticleManager::MaxSystems; ++i) ASSERT_TRUE(manager.Spawn("glow.pss", {1, 2}));
  EXPECT_FALSE(manager.Spawn("glow.pss", {1, 2}));
  EXPECT_EQ(manager.Count(), 100);
  // Every spawned system takes the manager's Image pointer.
  EXPECT_EQ(manager.SystemAt(99)->Image, &sheet);
  EXPECT_EQ(manager.SystemAt(100), nullptr);
  EXPECT_EQ(manager.SystemAt(-1), nullptr);
}

// A duration of 0 means the system is never emitting and has no particles, so even an update of 0
// s removes it and empties its handle.
TEST(ParticleManager, ASystemThatNeverEmitsGoesAtTheFirstUpdate) {
  TXParticleManager manager;
  manager.AddTemplate(WithDuration(0), "dud.pss");
  TParticleHandle h = manager.Spawn("dud.pss", {0, 0});
  ASSERT_TRUE(h);
  EXPECT_EQ(manager.Count(), 1);
  manager.UpdateAll(0);
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_FALSE(h);
}

// Removing the dud in slot 0 moves the last system, third, into that slot, and the pass still
// updates it exactly once.
TEST(ParticleManager, RemovalMovesTheLastIntoTheSlotAndUpdatesItInTheSamePass) {
  TXParticleManager manager;
  manager.AddTemplate(WithDuration(0), "dud.pss");
  manager.AddTemplate(WithDuration(5), "long.pss");
  manager.Spawn("dud.pss", {0, 0});
  TXParticleSystem* second = manager.Spawn("long.pss", {0, 0}).Get();
  TXParticleSystem* third = manager.Spawn("long.pss", {0, 0}).Get();
  manager.UpdateAll(0.1f);
  ASSERT_EQ(manager.Count(), 2);
  EXPECT_EQ(manager.SystemAt(0), third);
  EXPECT_EQ(manager.SystemAt(1), second);
  EXPECT_FLOAT_EQ(third->Elapsed, 0.1f);  // once, not twice and not skipped
  EXPECT_FLOAT_EQ(second->Elapsed, 0.1f);
}

// With 0.5 s lives, particles made during the first ten 0.05 s updates outlive a single update
// after Stop(false), but all are dead ten updates later, and only then does the system go.
TEST(ParticleManager, StoppedSystemsStayUntilTheirLastParticleDies) {
  TParticleRecord r = StillRecord();
  r.Life1 = r.Life2 = 0.5f;
  TXParticleManager manager;
  manager.AddTemplate(r, "puff.pss");
  TParticleHandle h = manager.Spawn("puff.pss", {0, 0});
  for (int i = 0; i < 10; ++i) manager.UpdateAll(0.05f);
  h.Get()->Stop(false);
  manager.UpdateAll(0.05f);
  EXPECT_TRUE(h);
  for (int i = 0; i < 10; ++i) manager.UpdateAll(0.05f);
  EXPECT_FALSE(h);
  EXPECT_EQ(manager.Count(), 0);
}

TEST(ParticleManager, AHeldHandleAfterItsSystemWasFreedIsSafe) {
  auto manager = std::make_unique<TXParticleManager>();
  manager->AddTemplate(StillRecord(), "stars.pss");
  TParticleHandle stars = manager->Spawn("stars.pss", {100, 100});
  TParticleHandle glow = manager->Spawn("stars.pss", {200, 100});
  TParticleHandle copy = stars;
  ASSERT_EQ(stars.Get(), manager->SystemAt(0));
  stars.Get()->Stop(true);  // a monster dies and clears its effect
  // Stop(true) drops the particles, so this update removes the system and every handle to it,
  // copies included, reads null.
  manager->UpdateAll(0.01f);
  EXPECT_EQ(stars.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_FALSE(stars.Alive());
  ASSERT_NE(glow.Get(), nullptr);
  // A slot freed and filled again never shows up through an old handle.
  manager->Spawn("stars.pss", {0, 0});
  EXPECT_EQ(stars.Get(), nullptr);
  manager.reset();  // the manager itself goes
  EXPECT_EQ(glow.Get(), nullptr);
  // A default-constructed handle refers to nothing.
  TParticleHandle none;
  EXPECT_EQ(none.Get(), nullptr);
}

// Clear empties the system list and invalidates handles but keeps the templates, so spawning works
// again afterwards.
TEST(ParticleManager, ClearFreesEverySystem) {
  TXParticleManager manager;
  manager.AddTemplate(StillRecord(), "a.pss");
  TParticleHandle h = manager.Spawn("a.pss", {0, 0});
  manager.Spawn("a.pss", {0, 0});
  manager.Clear();
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_FALSE(h);
  EXPECT_TRUE(manager.Spawn("a.pss", {0, 0}));
}

}  // namespace
}  // namespace pd
