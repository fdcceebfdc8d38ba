#pragma once
#include <cmath>
#include <vector>

#include "particles/particle_record.h"
#include "particles/particle_system.h"
#include "platform/blend.h"
#include "platform/recording_canvas.h"

namespace pd::test {

// A record whose particles stand still where they are born and live 10 s: emission and
// drawing can then be checked without motion getting in the way.
inline TParticleRecord StillRecord() {
  TParticleRecord r;
  r.FrameFirst = 0;
  r.FrameLast = -1;
  r.BlendMode = int32_t(fxBlend);
  r.EmitRate = 10;
  r.EmitDuration = 100;
  r.Life1 = r.Life2 = 10;
  r.ScaleStart = r.ScaleMid = r.ScaleEnd = 1;
  r.ColorStart = r.ColorMid = r.ColorEnd = 0xFFFFFFFFu;
  r.MidPoint = 0.5f;
  return r;
}

inline TImage SheetImage() {
  TImage image;
  image.Name = "particles";
  image.PatternWidth = image.PatternHeight = 32;
  image.PatternCount = 8;
  image.Columns = 4;
  image.TextureWidth = 128;
  image.TextureHeight = 64;
  image.Texture = 1;
  return image;
}

inline bool Finite(const TParticle& p) {
  const float* f = &p.Frame;
  for (size_t i = 0; i < sizeof(TParticle) / sizeof(float); ++i)
    if (!std::isfinite(f[i])) return false;
  return true;
}

// Keeps the quads of every batch, which the recording canvas only counts.
class TBatchCanvas : public TRecordingCanvas {
 public:
  struct TBatch {
    std::string Image;
    uint32_t Fx;
    std::vector<TBatchQuad> Quads;
  };
  std::vector<TBatch> Batches;
  void DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) override {
    Batches.push_back({image.Name, fx, std::vector<TBatchQuad>(quads, quads + count)});
    TRecordingCanvas::DrawBatch(image, quads, count, fx);
  }
};

inline TPoint2 Centre(const TQuad& q) {
  return {(q.P[0].X + q.P[2].X) * 0.5f, (q.P[0].Y + q.P[2].Y) * 0.5f};
}

}  // namespace pd::test
