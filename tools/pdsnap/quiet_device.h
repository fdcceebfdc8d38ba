#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render_device.h"

namespace pdsnap {

// The canvas of a TQuietDevice: every call goes to the real canvas, except that while the
// device is quiet nothing is drawn (the clip and antialias settings still follow the game).
class TQuietCanvas : public pd::TCanvas {
 public:
  TQuietCanvas(pd::TCanvas& real, const bool& quiet) : Real(real), Quiet(quiet) {}
  void DrawRegion(const pd::TImage& image, const pd::TRectF& source, const pd::TQuad& dest,
                  const pd::TColor4& colors, uint32_t fx, uint8_t mirror) override;
  void DrawImage(const pd::TImage& image, int pattern, const pd::TQuad& dest, const pd::TColor4& colors,
                 uint32_t fx, uint8_t mirror) override;
  void DrawBatch(const pd::TImage& image, const pd::TBatchQuad* quads, int count, uint32_t fx) override;
  void FillQuad(const pd::TQuad& quad, const pd::TColor4& colors, uint32_t fx) override;
  void Line(pd::TPoint2 a, pd::TPoint2 b, pd::TColor colorA, pd::TColor colorB, uint32_t fx) override;
  void FillDisc(pd::TPoint2 center, float radius, pd::TColor color, uint32_t fx) override;
  void Ring(pd::TPoint2 center, float radius, pd::TColor color, uint32_t fx) override;
  void DrawText(const pd::TFont& font, std::string_view text, float x, float y, pd::TColor top,
                pd::TColor bottom, uint32_t fx) override;
  void SetClipRect(const pd::TRect& clip) override { Real.SetClipRect(clip); }
  pd::TRect ClipRect() const override { return Real.ClipRect(); }
  void SetAntialias(bool on) override { Real.SetAntialias(on); }
  bool Antialias() const override { return Real.Antialias(); }
  void Flush() override { Real.Flush(); }
  bool SeamlessEdges() const override { return Real.SeamlessEdges(); }

 private:
  pd::TCanvas& Real;
  const bool& Quiet;
};

// The real device, which while Quiet neither draws, clears nor shows a frame: pdsnap runs the
// frames before the ones it writes so (--draw-from), about as fast as without drawing, while the
// game keeps the very textures and canvas it then draws the written frames with.
class TQuietDevice : public pd::TRenderDevice {
 public:
  explicit TQuietDevice(pd::TRenderDevice& real) : Real(real), CanvasImpl(real.Canvas(), Quiet) {}
  bool Quiet = false;

  pd::TTextureId CreateTexture(int width, int height, const uint32_t* argb) override {
    return Real.CreateTexture(width, height, argb);
  }
  void DestroyTexture(pd::TTextureId texture) override { Real.DestroyTexture(texture); }
  pd::TCanvas& Canvas() override { return CanvasImpl; }
  void Clear(pd::TColor color) override {
    if (!Quiet) Real.Clear(color);
  }
  void BeginScene() override {
    if (!Quiet) Real.BeginScene();
  }
  void EndScene() override {
    if (!Quiet) Real.EndScene();
  }
  bool Present() override { return Quiet || Real.Present(); }
  bool Windowed() const override { return Real.Windowed(); }
  void SetWindowed(bool windowed) override { Real.SetWindowed(windowed); }
  bool ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) override {
    return Real.ReadFrame(argb, width, height);
  }

 private:
  pd::TRenderDevice& Real;
  TQuietCanvas CanvasImpl;
};

}  // namespace pdsnap
