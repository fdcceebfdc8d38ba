// Start-up with real archives in a game folder: the device initialises only when every image
// and font of the three archives loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "data/archive_bytes.h"
#include "data/font_payload.h"
#include "app/test_host.h"
#include "data/image_payload.h"
#include "data/map_bytes.h"
#include "platform/recording_canvas.h"

namespace pd {
namespace {

using test::TTempDir;

std::vector<uint8_t> Picture(int w, int h) {
  TImagePixels s;
  s.PatternWidth = w;
  s.PatternHeight = h;
  s.PatternCount = s.Columns = 1;
  ImageSheetSize(s);
  s.Argb.assign(size_t(w) * size_t(h), 0xFF6CC24Au);
  std::vector<uint8_t> bytes;
  EncodeImagePayload(s, bytes);
  return bytes;
}

std::vector<uint8_t> Font() {
  TFontBake f;
  f.CellHeight = 8;
  f.AtlasWidth = f.AtlasHeight = 8;
  f.Alpha.assign(64, 255);
  f.Glyphs['X'] = {0, 0, 8, 0, 8};
  std::vector<uint8_t> bytes;
  EncodeFontPayload(f, bytes);
  return bytes;
}

// A game folder with both archives, the working directory while it lives.
class GameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    std::filesystem::create_directories(Dir.File("Data"));
    test::WriteFile(Dir.File("Data/data.vda"),
                    test::MakeArchive({{"menufont", 3, Font()}, {"bg", 1, Picture(800, 600)}, {"back", 1, Picture(800, 600)}}));
    test::WriteFile(Dir.File("Data/gdata.vda"), test::MakeArchive({{"guifont", 3, Font()}, {"panel", 1, Picture(64, 32)}}));
    test::CopyScreenFile(Dir.File("Data/gfx.vda"));
    Previous = std::filesystem::current_path();
    std::filesystem::current_path(Dir.Path);
  }
  void TearDown() override {
    std::filesystem::current_path(Previous);
    ResetGameGlobals();
  }
  // The names of what one main-menu frame draws.
  std::vector<std::string> MainMenuFrame(TForm1& form) {
    form.LeaveState(Game.ScreenState);
    form.EnterState(MainMenu);
    Host.DeviceImpl.Recorder.Calls.clear();
    form.TimerTimer();
    return Host.DeviceImpl.Recorder.Names();
  }
  TTempDir Dir;
  std::filesystem::path Previous;
  test::TTestHost Host;
};

TEST_F(GameFolder, LoadsEveryArchiveAndCreatesTheThird) {
  TForm1 form(Host);
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_TRUE(form.DeviceReady);
  EXPECT_TRUE(form.Timer.Enabled);
  ASSERT_EQ(form.Images.Count(), 3);
  EXPECT_EQ(form.Images.At(0)->Name, "bg");
  EXPECT_EQ(form.Images.At(2)->Name, "panel");  // gdata.vda's pictures come after data.vda's
  ASSERT_EQ(form.Fonts.Count(), 2);
  EXPECT_EQ(form.Fonts.At(0)->Name, "menufont");
  EXPECT_EQ(test::ReadFile(Dir.File("Data/data1.vda")).size(), 12u);
}

TEST_F(GameFolder, TheMainMenuDrawsItsPictures) {
  TForm1 form(Host);
  const auto names = MainMenuFrame(form);
  const auto bg = std::find(names.begin(), names.end(), "bg");
  ASSERT_NE(bg, names.end());
  EXPECT_NE(std::find(bg, names.end(), "back"), names.end());  // the foreground over the backdrop
}

struct TBrokenFolder {
  const char* Name;
  const char* File;  // the file the failure names
  void (*Break)(const TTempDir&);
  friend void PrintTo(const TBrokenFolder& c, std::ostream* os) { *os << c.Name; }
};

class BrokenGameFolder : public GameFolder, public ::testing::WithParamInterface<TBrokenFolder> {};

TEST_P(BrokenGameFolder, FailsToInitialiseAndNeverDrawsAFrame) {
  GetParam().Break(Dir);
  TForm1 form(Host);
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.MessageText(0), "Failed to initialize device!");
  EXPECT_TRUE(Host.IsTerminated);
  EXPECT_EQ(form.ExitCode, 1) << "a failed start is not a success";
  EXPECT_EQ(form.StartupError.rfind(std::string(GetParam().File) + ": ", 0), 0u) << form.StartupError;
  EXPECT_FALSE(form.Timer.Enabled);
  form.AppActivate(true);  // regaining focus does not start the clock either
  EXPECT_FALSE(form.Timer.Enabled);
  EXPECT_EQ(Host.DeviceImpl.Frames, 0);
}

void CorruptRecord(const TTempDir& d, size_t record) {
  test::TLayout layout;
  auto bytes = test::MakeArchive({{"guifont", 3, Font()}, {"panel", 1, Picture(64, 32)}}, &layout);
  bytes[layout.RecordOffsets[record] + RecordHeaderSize + 5] ^= 0xFF;
  test::WriteFile(d.File("Data/gdata.vda"), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenGameFolder,
    ::testing::Values(
        TBrokenFolder{"corrupted_font", "Data/gdata.vda", [](const TTempDir& d) { CorruptRecord(d, 0); }},
        TBrokenFolder{"truncated_archive", "Data/data.vda",
                      [](const TTempDir& d) {
                        auto bytes = test::ReadFile(d.File("Data/data.vda"));
                        bytes.resize(bytes.size() - 5);
                        test::WriteFile(d.File("Data/data.vda"), bytes);
                      }},
        TBrokenFolder{"missing_archive", "Data/data.vda", [](const TTempDir& d) { std::filesystem::remove(d.File("Data/data.vda")); }},
        TBrokenFolder{"third_archive_unreadable", "Data/data1.vda",
                      [](const TTempDir& d) { test::WriteFile(d.File("Data/data1.vda"), {'A', 'S', 'D'}); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Pictures are read after the first frame, so a damaged one ends the start a few frames in, the
// same honest way: the message, the reason naming the archive, a failure status; also one asked
// for before its check (the logo, the cursor), which is not found there.
TEST_F(GameFolder, ADamagedPictureEndsTheStartWithinTheFirstFrames) {
  CorruptRecord(Dir, 1);
  for (const bool askedFirst : {false, true}) {
    SCOPED_TRACE(askedFirst ? "asked for first" : "found by the checks");
    ResetGameGlobals();
    test::TTestHost host;
    TForm1 form(host);
    EXPECT_TRUE(host.Messages.empty());
    if (askedFirst) {
      EXPECT_EQ(form.Images.Find("panel"), nullptr);
    }
    for (int tick = 0; tick < 10 && !host.IsTerminated; ++tick) form.TimerTimer();
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.MessageText(0), "Failed to initialize device!");
    EXPECT_EQ(form.ExitCode, 1);
    EXPECT_EQ(form.StartupError.rfind("Data/gdata.vda: record \"panel\"", 0), 0u) << form.StartupError;
    EXPECT_FALSE(form.Timer.Enabled);
  }
}

// A picture is read when it is first asked for; after the first frame the rest are checked
// without being kept, so memory holds only what is shown.
TEST_F(GameFolder, PicturesAreReadOnFirstUseAndOnlyCheckedAfterTheFirstFrame) {
  TForm1 form(Host);
  EXPECT_EQ(form.Images.UncheckedCount(), 3);
  ASSERT_NE(form.Images.Find("back"), nullptr);
  EXPECT_EQ(form.Images.Find("back")->TextureWidth, 800);
  EXPECT_EQ(form.Images.UncheckedCount(), 2);
  form.LeaveState(Game.ScreenState);
  form.EnterState(Options);  // outside the logo everything left is checked after one frame
  form.TimerTimer();
  EXPECT_EQ(form.Images.UncheckedCount(), 0);
  EXPECT_TRUE(form.Images.Held("back"));
  EXPECT_FALSE(form.Images.Held("panel")) << "checked, not kept";
  ASSERT_NE(form.Images.Find("panel"), nullptr);  // read when asked for after all
  EXPECT_EQ(form.Images.Find("panel")->TextureWidth, 64);
  EXPECT_TRUE(Host.Messages.empty());
}

// A level lets the menu's pictures go; the menu reads them again and draws the same frame.
TEST_F(GameFolder, PlayLetsTheMenuPicturesGoAndTheMenuReadsThemAgain) {
  TForm1 form(Host);
  const auto before = MainMenuFrame(form);
  ASSERT_TRUE(form.Images.Held("bg") && form.Images.Held("back"));
  form.LeaveState(MainMenu);
  form.EnterState(Playing);  // loads the level
  EXPECT_FALSE(form.Images.Held("bg"));
  EXPECT_FALSE(form.Images.Held("back"));
  EXPECT_EQ(MainMenuFrame(form), before);
  EXPECT_TRUE(form.Images.Held("bg") && form.Images.Held("back"));
  EXPECT_TRUE(Host.Messages.empty());
}

// A level whose backdrop is one of the menu's keeps it while it plays.
TEST_F(GameFolder, ALevelKeepsItsBackdropWhateverItsName) {
  test::TMapBytes map;
  map.Header({"1", "", "fly"}, "bg").Int(1).Block(0, 500, 0, 4, "floor").Int(0).Int(1).Monster(300, 400, 10, -1, 1, {});
  std::filesystem::create_directories(Dir.File("data"));
  std::ofstream(Dir.File("data/level1.map"), std::ios::binary)
      .write(reinterpret_cast<const char*>(map.Bytes.data()), std::streamsize(map.Bytes.size()));
  TForm1 form(Host);
  MainMenuFrame(form);
  form.LeaveState(MainMenu);
  Game.LevelNumber = 1;
  form.EnterState(Playing);
  ASSERT_NE(form.Level->Background, nullptr) << form.Level->DamageReason;
  EXPECT_EQ(form.Level->Background->Name, "bg");
  EXPECT_TRUE(form.Images.Held("bg"));
  EXPECT_FALSE(form.Images.Held("back"));
}

}  // namespace
}  // namespace pd
