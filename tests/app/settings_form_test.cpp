// The main window's settings: saved when the options hub is left and at close, read at start.
#include <sys/resource.h>

#include <csignal>

#include "app/form_fixture.h"
#include "platform/file_replace.h"
#include "platform/key_codes.h"
#include "screens/settings_file.h"

namespace pd::test {
namespace {

class SettingsFormTest : public FormTest {
 protected:
  // The game closes and starts again in the same folder.
  void Restart() {
    Form.reset();
    ResetGameGlobals();
    Form = std::make_unique<TForm1>(Host);
    Host.Events = Form.get();
  }
  std::string Read(const std::string& name) {
    std::string bytes;
    ReadFileContents(GameDir.File(name), bytes);
    return bytes;
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(GameDir.File(name), bytes, error)) << error;
  }
};

TEST_F(SettingsFormTest, WhatThePlayerSetSurvivesARestart) {
  EXPECT_FALSE(std::filesystem::exists(GameDir.File("Config.cfg")));
  Game.MusicVolume = 75;
  Game.EffectsVolume = 0;
  Host.Device()->SetWindowed(false);
  Host.Device()->Canvas().SetAntialias(false);
  Game.KeyCodes[2] = 65;
  ASSERT_TRUE(Form->CreateProfile(L1251("Аня %")));
  ASSERT_TRUE(Form->CreateProfile("Bob"));
  Game.PlayerCountry = L1251("Новая Зеландия");
  Form->SetScore(1234);
  Form->InsertHighScore();
  Form->EnterState(Options);
  Form->LeaveState(Options);  // the hub saves when it is left
  ASSERT_TRUE(std::filesystem::exists(GameDir.File("Config.cfg")));
  const auto tables = Form->HighScoreTables;

  Restart();
  EXPECT_EQ(Game.MusicVolume, 75);
  EXPECT_EQ(Game.EffectsVolume, 0);
  EXPECT_TRUE(Game.FullScreen);
  EXPECT_FALSE(Host.Device()->Windowed());
  EXPECT_FALSE(Game.Antialias);
  EXPECT_EQ(Game.KeyCodes[2], 65);
  EXPECT_FALSE(Form->FreeLetterKeys.test(65)) << "a loaded binding is taken out of the free keys";
  EXPECT_EQ(Game.PlayerCount, 2);
  EXPECT_EQ(Form->PlayerNames[0], L1251("Аня %"));
  EXPECT_EQ(Game.CurrentPlayer, 1);
  EXPECT_EQ(Game.PlayerName, "Bob");
  EXPECT_EQ(Game.PlayerCountry, L1251("Новая Зеландия"));
  EXPECT_EQ(Form->HighScoreTables, tables);
  EXPECT_FALSE(std::filesystem::exists(GameDir.File("Config.cfg.bad")));
}

TEST_F(SettingsFormTest, ADamagedFileKeepsItsIntactFieldsAndIsCopiedOnceBeforeTheFirstSave) {
  TSettings s;
  s.MusicVolume = 50;
  s.PlayerNames[0] = "Ann";
  s.PlayerCount = 1;
  std::string bytes = SaveSettingsFile(s);
  bytes.replace(bytes.rfind(EncodeSettingsField("32", 10)), 16, EncodeSettingsField("37", 10));  // two actions on one key
  Write("Config.cfg", bytes);
  testing::internal::CaptureStderr();
  Restart();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("damaged"), std::string::npos) << said;
  EXPECT_EQ(Game.MusicVolume, 50);
  EXPECT_EQ(Game.PlayerName, "Ann");
  EXPECT_EQ(Game.KeyCodes[3], 32) << "the default bindings";
  EXPECT_EQ(Form->ExitCode, 0);

  testing::internal::CaptureStderr();
  Form->EnterState(Options);
  Form->LeaveState(Options);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read("Config.cfg.bad"), bytes);
  EXPECT_FALSE(LoadSettingsFile(Read("Config.cfg")).Damaged);
  Write("Config.cfg.bad", "kept");
  Form->EnterState(Options);
  Form->LeaveState(Options);
  EXPECT_EQ(Read("Config.cfg.bad"), "kept") << "copied once";
}

// A save that cannot be written leaves the old file whole, says so, and the game runs on.
TEST_F(SettingsFormTest, AFailedSaveLeavesTheOldFile) {
  Game.MusicVolume = 100;
  Form->EnterState(Options);
  Form->LeaveState(Options);
  const std::string before = Read("Config.cfg");
  ASSERT_FALSE(before.empty());
  // The temporary file cannot be made (a folder is in its place), as in a folder that is not
  // writable.
  std::filesystem::create_directory(GameDir.File("Config.cfg.tmp"));
  std::filesystem::create_directory(GameDir.File("Config.cfg.tmp/x"));
  Game.MusicVolume = 0;
  testing::internal::CaptureStderr();
  Form->EnterState(Options);
  Form->LeaveState(Options);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("not saved"), std::string::npos) << said;
  EXPECT_EQ(Read("Config.cfg"), before);
  EXPECT_EQ(Form->ExitCode, 0);
  Tick();
  EXPECT_FALSE(Host.IsTerminated);
}

TEST(FileReplace, ReplacesWholeOrLeavesTheOldFile) {
  TTempDir dir;
  std::string error, bytes;
  const std::string path = dir.File("f");
  ASSERT_TRUE(ReplaceFileContents(path, "old", error)) << error;
  ASSERT_TRUE(ReplaceFileContents(path, "new!", error)) << error;
  ASSERT_TRUE(ReadFileContents(path, bytes));
  EXPECT_EQ(bytes, "new!");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_FALSE(ReplaceFileContents(dir.File("no/such/folder/f"), "x", error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_FALSE(ReplaceFileContents(path, "lost", error));
  ASSERT_TRUE(ReadFileContents(path, bytes));
  EXPECT_EQ(bytes, "new!");
}

// A write that fails half way (here: the file size limit, as a full disk would) leaves the old
// file whole and no temporary file behind.
TEST(FileReplace, AWriteThatFailsHalfWayLeavesTheOldFile) {
  TTempDir dir;
  std::string error, bytes;
  const std::string path = dir.File("f");
  ASSERT_TRUE(ReplaceFileContents(path, "old", error)) << error;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = ReplaceFileContents(path, std::string(5000, 'x'), error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  ASSERT_TRUE(ReadFileContents(path, bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
}  // namespace pd::test
