// Cost of a frame on the device the game picks: with the dummy video driver (the default here)
// the CPU canvas; under xvfb-run with SDL_VIDEODRIVER=x11, OpenGL where there is a GPU, and
// PD_CANVAS=gpu forces the renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl_host.h"

namespace {

struct TFrameFixture {
  pd::TSdlHost Host;
  pd::TImage Screen, Sprite;
  bool Ok = false;

  TFrameFixture() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Host.PaceToScreen = false;  // as fast as the frames can be drawn
    if (!Host.Open() || !Host.CreateDevice(true)) return;
    std::vector<uint32_t> full(800 * 600, 0xFF6699CCu), small(32 * 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        int dx = x - 16, dy = y - 16;
        small[size_t(y * 32 + x)] = dx * dx + dy * dy < 225 ? 0xC0FFCC33u : 0;
      }
    Screen = Make("screen", 800, 600, full);
    Sprite = Make("sprite", 32, 32, small);
    Ok = Screen.Texture && Sprite.Texture;
  }
  pd::TImage Make(const char* name, int w, int h, const std::vector<uint32_t>& px) {
    pd::TImage i;
    i.Name = name;
    i.PatternWidth = i.TextureWidth = w;
    i.PatternHeight = i.TextureHeight = h;
    i.PatternCount = 1;
    i.Texture = Host.Device()->CreateTexture(w, h, px.data());
    return i;
  }
};

TFrameFixture& Fixture() {
  static TFrameFixture f;
  return f;
}

// One frame: clear, the full-screen picture, then `sprites` small blended images, present.
// With no sprites this is the empty frame.
void BM_Frame(benchmark::State& state) {
  auto& f = Fixture();
  if (!f.Ok) return state.SkipWithError("no renderer");
  pd::TRenderDevice& device = *f.Host.Device();
  const int sprites = int(state.range(0));
  for (auto _ : state) {
    device.Clear(0);
    device.BeginScene();
    device.Canvas().Draw(f.Screen, 0, 0, 0, pd::fxNone);
    for (int i = 0; i < sprites; ++i)
      device.Canvas().Draw(f.Sprite, float((i * 37) % 768), float((i * 53) % 568), 0, pd::fxBlend);
    device.EndScene();
    device.Present();
  }
  state.SetItemsProcessed(state.iterations() * sprites);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
