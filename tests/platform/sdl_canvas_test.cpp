#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cpu_canvas.h"
#include "platform/sdl_host.h"
#include "platform/sdl_surface_device.h"

namespace pd {
namespace {

// Draws through the device the host makes and reads the pixels back, on both paths the
// host can take: the SDL renderer (PD_CANVAS=gpu; with the dummy video driver that is SDL's
// software renderer, with the offscreen one OpenGL where the machine has it) and the frame
// composed on the CPU (PD_CANVAS=cpu).
class SdlCanvasTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string_view path = GetParam();
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) SavedDriver = driver;
#ifdef __SANITIZE_ADDRESS__
    // Mesa keeps allocations to the end of the process, which the leak checker would blame here.
    if (path == "opengl") GTEST_SKIP() << "OpenGL is left to the build without sanitizers";
#endif
    if (path == "opengl") {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      // A frame with an alpha channel of its own, as some machines give: what the frame's
      // alpha holds must not change what is drawn.
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        VideoHeld = true;
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
      }
    }
    setenv("PD_CANVAS", path == "cpu" ? "cpu" : "gpu", 1);
    Host.PaceToScreen = false;
    ASSERT_TRUE(Host.Open()) << Host.Error;
    ASSERT_TRUE(Host.CreateDevice(true));
    Device = Host.Device();
    const bool composed = dynamic_cast<TSdlSurfaceDevice*>(Device) != nullptr;
    EXPECT_EQ(composed, path == "cpu") << "the path asked for";
    if (path == "opengl" && !Canvas().SeamlessEdges()) GTEST_SKIP() << "no OpenGL on this machine";
    std::vector<uint32_t> arm;
    int w, h;
    Device->ReadFrame(arm, w, h);
  }
  void TearDown() override {
    if (VideoHeld) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("PD_CANVAS");
    if (SavedDriver.empty()) unsetenv("SDL_VIDEODRIVER");
    else setenv("SDL_VIDEODRIVER", SavedDriver.c_str(), 1);
  }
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
  std::string SavedDriver;
  bool VideoHeld = false;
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

// Blending off puts a flat colour in place whatever its alpha, with every kind of untextured
// draw (the high-score table's tint panels are such a fill).
TEST_P(SdlCanvasTest, OpaqueCodeCopiesSeeThroughFlatColours) {
  Device->Clear(0xFF0000FFu);
  const TColor tint = 0x461BF406u;
  Canvas().FillRect({10, 10, 50, 50}, TColor4::Solid(tint), fxNone);
  Canvas().Line({100, 30}, {140, 30}, tint, tint, fxNone);
  Canvas().FillDisc({200, 30}, 15, tint, fxNone);
  Canvas().Ring({300, 30}, 15, tint, fxNone);
  Frame();
  const struct {
    const char* Kind;
    int X, Y;
  } probes[] = {{"quad", 30, 30}, {"line", 120, 30}, {"disc", 200, 30}, {"ring", 315, 30}};
  for (const auto& p : probes) EXPECT_EQ(At(p.X, p.Y), 0xFF1BF406u) << p.Kind;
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

// Every blend code a screen or a particle file may name, with every kind of draw, gives the
// frame the CPU canvas composes: over a backdrop of many colours, a row per code of a tinted
// picture (drawn as it is, scaled and filtered, turned), flat quads with vertical and
// horizontal gradients, a line, a disc, a ring and a quad over an opaque copy of a
// see-through picture. Only OpenGL has every code (SDL's software
// renderer takes the nearest fixed mode). A channel may land a few steps apart (rounding).
TEST_P(SdlCanvasTest, EveryCodeAndKindAsTheCpuCanvasDraws) {
  if (std::string_view(GetParam()) == "cpu") GTEST_SKIP() << "the CPU canvas itself";
  if (!Canvas().SeamlessEdges()) GTEST_SKIP() << "SDL's software renderer";
  std::vector<uint32_t> backdrop(64 * 64), sprite(16 * 16);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) backdrop[size_t(y * 64 + x)] = 0xFF000080u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      sprite[size_t(y * 16 + x)] = uint32_t(x * 16 + 15) << 24 | uint32_t(255 - y * 16) << 16 | 0x00A0u | uint32_t(y * 16) << 8;
  auto image = [](int side, TTextureId texture) {
    TImage i;
    i.PatternWidth = i.PatternHeight = i.TextureWidth = i.TextureHeight = side;
    i.PatternCount = 1;
    i.Texture = texture;
    return i;
  };
  const uint32_t codes[] = {
      fxNone, fxBlend, fxAdd,
      EncodeBlend(TBlendFactor::DestColor, TBlendFactor::Zero, TBlendOp::Add),
      EncodeBlend(TBlendFactor::InvDestColor, TBlendFactor::One, TBlendOp::Add),
      EncodeBlend(TBlendFactor::SrcColor, TBlendFactor::InvSrcColor, TBlendOp::Add),
      EncodeBlend(TBlendFactor::SrcAlphaSat, TBlendFactor::One, TBlendOp::Add),
      EncodeBlend(TBlendFactor::SrcAlpha, TBlendFactor::One, TBlendOp::RevSubtract),
      EncodeBlend(TBlendFactor::One, TBlendFactor::One, TBlendOp::Subtract),
      EncodeBlend(TBlendFactor::One, TBlendFactor::One, TBlendOp::Min),
      EncodeBlend(TBlendFactor::One, TBlendFactor::One, TBlendOp::Max),
      EncodeBlend(TBlendFactor::DestAlpha, TBlendFactor::InvSrcAlpha, TBlendOp::Add),
      EncodeBlend(TBlendFactor::InvDestAlpha, TBlendFactor::One, TBlendOp::Add)};
  const char* kinds[] = {"picture", "scaled picture", "turned picture", "vertical gradient",
                         "horizontal gradient", "line", "disc", "ring", "over a see-through copy"};
  constexpr int CellW = 88, CellH = 45;
  auto draw = [&](TCanvas& canvas, const TImage& back, const TImage& pic) {
    canvas.SetAntialias(false);
    canvas.DrawStretch(back, 0, {0, 0, 800, 600}, TColor4{}, fxNone);
    canvas.SetAntialias(true);
    const TColor4 tint{{0xFFFFFFFFu, 0xC0FF8040u, 0x8040FF80u, 0xFF80C0FFu}};
    for (size_t row = 0; row < std::size(codes); ++row) {
      const uint32_t fx = codes[row];
      const float y = float(row * CellH) + 2.0f;
      canvas.DrawColored(pic, 4, y, 0, tint, fx);
      canvas.DrawStretch(pic, 0, {CellW + 4.0f, y, CellW + 84.0f, y + 41}, tint, fx);
      canvas.DrawRotated(pic, 0, 2 * CellW + 44.0f, y + 21, 0.6f, 2.0f, TColor4::Solid(0xE0FFFFFFu), fx);
      canvas.FillRect({3 * CellW + 4, int(y), 3 * CellW + 84, int(y) + 40}, TColor4::Vertical(0xF0FF2010u, 0x4010F0FFu), fx);
      canvas.FillRect({4 * CellW + 4, int(y), 4 * CellW + 84, int(y) + 40},
                      TColor4{{0x20FFFF00u, 0xE000FFFFu, 0xE000FFFFu, 0x20FFFF00u}}, fx);
      canvas.Line({5 * CellW + 4.0f, y + 3}, {5 * CellW + 84.0f, y + 37}, 0xFFFF0000u, 0x8000FF00u, fx);
      canvas.FillDisc({6 * CellW + 44.0f, y + 20}, 18, 0xA0FFD020u, fx);
      canvas.Ring({7 * CellW + 44.0f, y + 20}, 18, 0xC020FF60u, fx);
      // The frame stays opaque under an opaque copy of see-through texels (the code's own
      // factors do not reach the frame's alpha).
      canvas.DrawStretch(pic, 0, {8 * CellW + 4.0f, y, 8 * CellW + 84.0f, y + 40}, TColor4{}, fxNone);
      canvas.FillRect({8 * CellW + 4, int(y), 8 * CellW + 84, int(y) + 40}, TColor4::Solid(0xC0FF8040u), fx);
    }
  };
  Device->Clear(0);
  draw(Canvas(), image(64, Device->CreateTexture(64, 64, backdrop.data())),
       image(16, Device->CreateTexture(16, 16, sprite.data())));
  Frame();
  TCpuCanvas cpu(800, 600);
  cpu.Clear(0);
  draw(cpu, image(64, cpu.AddTexture(64, 64, backdrop.data())), image(16, cpu.AddTexture(16, 16, sprite.data())));
  for (size_t row = 0; row < std::size(codes); ++row)
    for (int kind = 0; kind < int(std::size(kinds)); ++kind) {
      int differing = 0, largest = 0;
      for (int y = int(row) * CellH; y < int(row + 1) * CellH; ++y)
        for (int x = kind * CellW; x < (kind + 1) * CellW; ++x) {
          const uint32_t a = At(x, y), b = cpu.Pixels()[size_t(y) * 800 + size_t(x)];
          int d = 0;
          for (int shift : {16, 8, 0}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
          largest = std::max(largest, d);
          differing += d > 16;
        }
      // A scaled or turned picture's edge pixels may take the neighbouring texel on one path.
      EXPECT_LE(differing, 20) << "code " << codes[row] << ", " << kinds[kind] << ": largest difference " << largest;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlCanvasTest, ::testing::Values("gpu", "opengl", "cpu"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace pd
