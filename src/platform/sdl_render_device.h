#pragma once
#include <map>
#include <vector>

#include <SDL.h>

#include "platform/render_device.h"

namespace pd {

// The 2D canvas on an SDL renderer: every draw becomes triangles in a batch that is sent with
// one SDL_RenderGeometry call per run of the same texture, blend code and clip.
class TSdlCanvas : public TCanvas {
 public:
  explicit TSdlCanvas(SDL_Renderer* renderer);
  void Bind(TTextureId id, SDL_Texture* texture, int width, int height);
  bool SeamlessEdges() const override { return !SoftwareRenderer; }
  void Unbind(TTextureId id);

  void DrawRegion(const TImage& image, const TRectF& source, const TQuad& dest, const TColor4& colors,
                  uint32_t fx, uint8_t mirror) override;
  void DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) override;
  void FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) override;
  void Line(TPoint2 a, TPoint2 b, TColor colorA, TColor colorB, uint32_t fx) override;
  void FillDisc(TPoint2 center, float radius, TColor color, uint32_t fx) override;
  void Ring(TPoint2 center, float radius, TColor color, uint32_t fx) override;
  void SetClipRect(const TRect& clip) override;
  TRect ClipRect() const override { return Clip; }
  void SetAntialias(bool on) override;
  bool Antialias() const override { return AntialiasOn; }
  void Flush() override;
  // Called as each frame starts: whether the picture reaches the window without scaling.
  void BeginFrame();

 private:
  struct TBound {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;
    int Nearest = -1;  // the scale mode last set: 1 nearest, 0 linear, -1 not yet
  };
  // Starts or continues a batch; `exact` when the draw is pixel for pixel (or untextured).
  void Begin(TTextureId texture, uint32_t fx, bool exact);
  void AddQuad(const TQuad& q, const TColor4& c, const float* u, const float* v);
  void AddTriangles(const std::vector<TPoint2>& points, TColor color, uint32_t fx);
  SDL_BlendMode ModeFor(uint32_t fx, SDL_Texture* texture);
  void DrawMinMax(SDL_Texture* texture, TBlendOp op);

  SDL_Renderer* Renderer;
  bool SoftwareRenderer = false;  // SDL's own rasteriser: adjacent quads may leave a seam
  std::vector<TBound> Textures;  // index = TTextureId
  std::vector<SDL_Vertex> Vertices;
  std::vector<int> Indices;
  std::vector<TPoint2> Shape;  // a disc's or ring's triangles, reused
  TTextureId BatchTexture = 0;
  uint32_t BatchFx = 1;
  bool BatchNearest = false;
  bool UnitScale = false;  // the 800x600 picture fills the window pixel for pixel
  std::map<uint32_t, SDL_BlendMode> Modes;
  TRect Clip{0, 0, 800, 600};
  bool AntialiasOn = false;
  bool WarnedFallback = false;
  // OpenGL's, for the minimum and maximum operations SDL lacks; null on other renderers.
  using TBlendEquationSeparate = void (*)(unsigned, unsigned);
  TBlendEquationSeparate BlendEquationSeparate = nullptr;
};

class TSdlRenderDevice : public TRenderDevice {
 public:
  TSdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer);
  ~TSdlRenderDevice() override;
  TTextureId CreateTexture(int width, int height, const uint32_t* argb) override;
  void DestroyTexture(TTextureId texture) override;
  TCanvas& Canvas() override { return CanvasImpl; }
  void Clear(TColor color) override;
  void BeginScene() override {}
  void EndScene() override { CanvasImpl.Flush(); }
  bool Present() override;
  bool Windowed() const override { return IsWindowed; }
  void SetWindowed(bool windowed) override;
  bool ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) override;

 private:
  bool FirstFramePresented = false;
  SDL_Window* Window;
  SDL_Renderer* RendererHandle;
  TSdlCanvas CanvasImpl;
  void ReadBack();

  std::vector<SDL_Texture*> Owned;  // index = TTextureId
  bool IsWindowed = true;
  bool KeepFrame = false;
  std::vector<uint32_t> LastFrame;
  int LastWidth = 0, LastHeight = 0;
};

// Windowed at 800x600 in the middle of the screen, or full screen at the desktop's own mode.
void ApplyWindowMode(SDL_Window* window, bool windowed);
// Notes on stderr, once and when PD_REPORT_FIRST_FRAME is set, when the first frame was shown.
void ReportFirstFrameOnce(bool& reported);

}  // namespace pd
