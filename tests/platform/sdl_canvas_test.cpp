#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl_host.h"
#include "platform/sdl_surface_device.h"

namespace pd {
namespace {

// Draws through the device the host makes and reads the pixels back, on both paths the
// host can take: the SDL renderer (PD_CANVAS=gpu; with the dummy video driver that is SDL's
// software renderer) and the frame composed on the CPU (PD_CANVAS=cpu).
class SdlCanvasTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    setenv("PD_CANVAS", GetParam(), 1);
    Host.PaceToScreen = false;
    ASSERT_TRUE(Host.Open()) << Host.Error;
    ASSERT_TRUE(Host.CreateDevice(true));
    Device = Host.Device();
    const bool composed = dynamic_cast<TSdlSurfaceDevice*>(Device) != nullptr;
    EXPECT_EQ(composed, std::string_view(GetParam()) == "cpu") << "the path asked for";
    std::vector<uint32_t> arm;
    int w, h;
    Device->ReadFrame(arm, w, h);
  }
  void TearDown() override { unsetenv("PD_CANVAS"); }
  TCanvas& Canvas() { return Device->Canvas(); }
  void Frame() {
    Device->EndScene();
    Device->Present();
    int w = 0, h = 0;
    ASSERT_TRUE(Device->ReadFrame(Pixels, w, h));
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
  }
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * 800 + size_t(x)] | 0xFF000000u; }
  // A 2-pattern image: pattern 0 red on its left half and green on its right; pattern 1 blue.
  TImage MakeImage() {
    std::vector<uint32_t> px(8 * 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) px[size_t(y * 8 + x)] = x < 2 ? 0xFFFF0000u : x < 4 ? 0xFF00FF00u : 0xFF0000FFu;
    TImage image;
    image.Name = "test";
    image.PatternWidth = 4;
    image.PatternHeight = 4;
    image.PatternCount = 2;
    image.Columns = 2;
    image.TextureWidth = 8;
    image.TextureHeight = 4;
    image.Texture = Device->CreateTexture(8, 4, px.data());
    return image;
  }

  TSdlHost Host;
  TRenderDevice* Device = nullptr;
  std::vector<uint32_t> Pixels;
};

TEST_P(SdlCanvasTest, OpaqueAndBlendedFills) {
  Device->Clear(0xFF0000FFu);
  Canvas().FillRect({10, 10, 50, 50}, TColor4::Solid(0xFFFF0000u), fxNone);
  Canvas().FillRect({100, 100, 150, 150}, TColor4::Solid(0x80FF0000u), fxBlend);
  Canvas().FillRect({200, 200, 250, 250}, TColor4::Solid(0x00FF0000u), fxBlend);  // invisible
  Frame();
  EXPECT_EQ(At(30, 30), 0xFFFF0000u);
  uint32_t mixed = At(120, 120);
  EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 3);
  EXPECT_NEAR(int(mixed & 0xFF), 127, 3);
  EXPECT_EQ(At(220, 220), 0xFF000000u | 0x0000FFu);
  EXPECT_EQ(At(5, 5), 0xFF0000FFu);
}

TEST_P(SdlCanvasTest, PatternsMirrorAndClip) {
  TImage image = MakeImage();
  Device->Clear(0);
  Canvas().DrawStretch(image, 0, {0, 0, 40, 40}, TColor4{}, fxNone);
  TQuad q = TQuad::FromRect(100, 0, 140, 40);
  Canvas().DrawImage(image, 0, q, TColor4{}, fxNone, mirHorizontal);
  Canvas().DrawStretch(image, 1, {200, 0, 240, 40}, TColor4{}, fxNone);
  Canvas().SetClipRect({300, 0, 320, 40});
  Canvas().DrawStretch(image, 1, {300, 0, 340, 40}, TColor4{}, fxNone);
  Canvas().SetClipRect({0, 0, 800, 600});
  Frame();
  EXPECT_EQ(At(5, 20), 0xFFFF0000u);    // pattern 0: red left
  EXPECT_EQ(At(35, 20), 0xFF00FF00u);   // green right
  EXPECT_EQ(At(105, 20), 0xFF00FF00u);  // mirrored: green left
  EXPECT_EQ(At(135, 20), 0xFFFF0000u);
  EXPECT_EQ(At(220, 20), 0xFF0000FFu);  // pattern 1
  EXPECT_EQ(At(310, 20), 0xFF0000FFu);
  EXPECT_EQ(At(330, 20), 0xFF000000u);  // clipped away
}

TEST_P(SdlCanvasTest, VerticalGradientAndTint) {
  Device->Clear(0);
  Canvas().FillRect({0, 0, 10, 101}, TColor4::Vertical(0xFFFFFFFFu, 0xFF000000u), fxNone);
  TImage image = MakeImage();
  Canvas().DrawStretch(image, 1, {50, 0, 90, 40}, TColor4::Solid(0xFF808080u), fxNone);
  Frame();
  EXPECT_GT(At(5, 2) & 0xFF, 240u);
  EXPECT_NEAR(int(At(5, 50) & 0xFF), 128, 6);
  EXPECT_LT(At(5, 98) & 0xFF, 15u);
  EXPECT_NEAR(int(At(70, 20) & 0xFF), 128, 3);  // blue tinted by half grey
}

TEST_P(SdlCanvasTest, DiscsRingsAndLines) {
  Device->Clear(0);
  Canvas().FillDisc({100, 100}, 20, 0xFFFFFFFFu, fxNone);
  Canvas().Ring({300, 100}, 20, 0xFFFFFFFFu, fxNone);
  Canvas().Line({400, 50}, {500, 50}, 0xFFFF0000u, 0xFFFF0000u, fxNone);
  Frame();
  EXPECT_EQ(At(100, 100), 0xFFFFFFFFu);
  EXPECT_EQ(At(100, 125), 0xFF000000u);
  EXPECT_EQ(At(300, 100), 0xFF000000u);  // a ring is hollow
  EXPECT_EQ(At(320, 100), 0xFFFFFFFFu);
  EXPECT_EQ(At(450, 50), 0xFFFF0000u);
}

// The subtracting blend codes in the Direct3D sense: reverse subtract is frame less source.
// SDL's software renderer has no such modes (it falls back to the nearest fixed one).
TEST_P(SdlCanvasTest, SubtractingCodes) {
  if (!Canvas().SeamlessEdges()) GTEST_SKIP() << "SDL's software renderer";
  Device->Clear(0xFF804010u);
  Canvas().FillRect({0, 0, 10, 10}, TColor4::Solid(0xFF303030u),
                    EncodeBlend(TBlendFactor::One, TBlendFactor::One, TBlendOp::RevSubtract));
  Canvas().FillRect({10, 0, 20, 10}, TColor4::Solid(0xFF303030u),
                    EncodeBlend(TBlendFactor::One, TBlendFactor::One, TBlendOp::Subtract));
  Frame();
  EXPECT_EQ(At(5, 5), 0xFF501000u) << "frame less source";
  EXPECT_EQ(At(15, 5), 0xFF000020u) << "source less frame";
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlCanvasTest, ::testing::Values("gpu", "cpu"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace pd
