#include "platform/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/blend.h"
#include "platform/shape_geometry.h"

namespace pd {
namespace {

constexpr int GameWidth = 800, GameHeight = 600;

SDL_BlendFactor ToSdl(TBlendFactor f) {
  switch (f) {
    case TBlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case TBlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case TBlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case TBlendFactor::InvSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case TBlendFactor::SrcAlpha:
    case TBlendFactor::SrcAlphaSat: return SDL_BLENDFACTOR_SRC_ALPHA;  // nearest SDL has
    case TBlendFactor::InvSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case TBlendFactor::DestAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case TBlendFactor::InvDestAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case TBlendFactor::DestColor: return SDL_BLENDFACTOR_DST_COLOR;
    case TBlendFactor::InvDestColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
  }
  return SDL_BLENDFACTOR_ONE;
}

SDL_BlendOperation ToSdl(TBlendOp op) {
  // Reverse subtract in the Direct3D sense is dest - source. SDL's OpenGL renderer draws its
  // "subtract" as source - dest (GL_FUNC_SUBTRACT) and "reverse subtract" as dest - source,
  // whatever its header's comments say: read back from the screen, the names match.
  switch (op) {
    case TBlendOp::Add: return SDL_BLENDOPERATION_ADD;
    case TBlendOp::RevSubtract: return SDL_BLENDOPERATION_REV_SUBTRACT;
    case TBlendOp::Subtract: return SDL_BLENDOPERATION_SUBTRACT;
    case TBlendOp::Min: return SDL_BLENDOPERATION_MINIMUM;
    case TBlendOp::Max: return SDL_BLENDOPERATION_MAXIMUM;
  }
  return SDL_BLENDOPERATION_ADD;
}

// The nearest of SDL's fixed modes, for renderers without custom blending.
SDL_BlendMode Fallback(const TBlendDesc& d) {
  if (d.Src == TBlendFactor::One && d.Dest == TBlendFactor::Zero) return SDL_BLENDMODE_NONE;
  if (d.Dest == TBlendFactor::One) return SDL_BLENDMODE_ADD;
  if (d.Src == TBlendFactor::DestColor || d.Src == TBlendFactor::Zero) return SDL_BLENDMODE_MOD;
  return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(TColor c) { return SDL_Color{ColorR(c), ColorG(c), ColorB(c), ColorA(c)}; }

// An opaque copy puts a flat colour in place whatever its alpha. SDL's software renderer blends
// untextured triangles even with blending off, so such colours are sent opaque; OpenGL then
// also leaves the frame's alpha opaque, as the CPU canvas keeps it.
TColor FlatColor(TColor c, uint32_t fx) { return IsOpaque(fx) ? c | 0xFF000000u : c; }

}  // namespace

TSdlCanvas::TSdlCanvas(SDL_Renderer* renderer) : Renderer(renderer) {
  SDL_RendererInfo info{};
  SoftwareRenderer = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
  if (info.name && std::string_view(info.name) == "opengl")
    BlendEquationSeparate = reinterpret_cast<TBlendEquationSeparate>(SDL_GL_GetProcAddress("glBlendEquationSeparate"));
  Textures.push_back({});
  Vertices.reserve(4096);
  Indices.reserve(6144);
}

void TSdlCanvas::Bind(TTextureId id, SDL_Texture* texture, int width, int height) {
  if (Textures.size() <= id) Textures.resize(id + 1);
  Textures[id] = {texture, width, height, -1};
}

void TSdlCanvas::Unbind(TTextureId id) {
  if (BatchTexture == id) Flush();
  if (id < Textures.size()) Textures[id] = {};
}

SDL_BlendMode TSdlCanvas::ModeFor(uint32_t fx, SDL_Texture* texture) {
  TBlendDesc d = DecodeBlend(fx);
  auto it = Modes.find(fx);
  SDL_BlendMode mode;
  if (it != Modes.end()) {
    mode = it->second;
  } else {
    // A code acts on the colour; the frame's alpha is kept (zero, one), so the frame stays
    // opaque, as the CPU canvas keeps it, also where the window's frame has an alpha channel
    // that the destination-alpha factors would read. SDL wants one operation for both, and
    // "source less frame" cannot keep the frame's alpha: there it takes the colour's factors.
    // Alpha blending keeps an opaque frame opaque by itself; SDL's software renderer has no
    // custom modes and its frame no alpha.
    const bool keepAlpha = d.Op != TBlendOp::Subtract;
    if (SoftwareRenderer && IsOpaque(fx))
      mode = SDL_BLENDMODE_NONE;
    else if (fx == fxBlend)
      mode = SDL_BLENDMODE_BLEND;
    else
      mode = SDL_ComposeCustomBlendMode(ToSdl(d.Src), ToSdl(d.Dest), ToSdl(d.Op),
                                        keepAlpha ? SDL_BLENDFACTOR_ZERO : ToSdl(d.Src),
                                        keepAlpha ? SDL_BLENDFACTOR_ONE : ToSdl(d.Dest), ToSdl(d.Op));
    Modes[fx] = mode;
  }
  int rc = texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(Renderer, mode);
  if (rc != 0) {
    if (!WarnedFallback) {
      std::fprintf(stderr, "plotdefender: this renderer lacks blend code %u, using the nearest mode\n", fx);
      WarnedFallback = true;
    }
    mode = Fallback(d);
    Modes[fx] = mode;
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    else SDL_SetRenderDrawBlendMode(Renderer, mode);
  }
  return mode;
}

void TSdlCanvas::Begin(TTextureId texture, uint32_t fx, bool exact) {
  const bool nearest = !AntialiasOn || (exact && UnitScale);
  if ((texture != BatchTexture || fx != BatchFx || nearest != BatchNearest) && !Vertices.empty()) Flush();
  BatchTexture = texture;
  BatchFx = fx;
  BatchNearest = nearest;
  if (Vertices.size() > 60000) Flush();
}

void TSdlCanvas::Flush() {
  if (Vertices.empty()) return;
  SDL_Texture* texture = BatchTexture < Textures.size() ? Textures[BatchTexture].Texture : nullptr;
  const TBlendOp op = DecodeBlend(BatchFx).Op;
  const bool minMax = BlendEquationSeparate && (op == TBlendOp::Min || op == TBlendOp::Max);
  if (!minMax) ModeFor(BatchFx, texture);
  if (texture && Textures[BatchTexture].Nearest != int(BatchNearest)) {
    // SDL sets a texture's scale mode at once, not in its queue of draws: what is queued with
    // this texture must be drawn first, or it would take the new mode too.
    SDL_RenderFlush(Renderer);
    SDL_SetTextureScaleMode(texture, BatchNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    Textures[BatchTexture].Nearest = int(BatchNearest);
  }
  if (minMax) DrawMinMax(texture, op);
  else
    SDL_RenderGeometry(Renderer, texture, Vertices.data(), int(Vertices.size()), Indices.data(),
                       int(Indices.size()));
  Vertices.clear();
  Indices.clear();
}

// SDL's OpenGL renderer has no minimum or maximum operation. Such a batch is drawn in a mode of
// its own (one, one, add) whose equation is changed behind SDL's back: the renderer sets a
// mode's state only when the mode changes, so once a triangle of no area has made it take the
// mode, the equation set next holds for the batch; afterwards it goes back to adding, which is
// what SDL believes it to be. Factors mean nothing to either operation, as in Direct3D; the
// frame's alpha is kept.
void TSdlCanvas::DrawMinMax(SDL_Texture* texture, TBlendOp op) {
  constexpr unsigned GlFuncAdd = 0x8006, GlMin = 0x8007, GlMax = 0x8008;
  const SDL_BlendMode carrier =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  const SDL_Vertex nothing[3] = {};
  SDL_SetRenderDrawBlendMode(Renderer, carrier);
  SDL_RenderGeometry(Renderer, nullptr, nothing, 3, nullptr, 0);
  SDL_RenderFlush(Renderer);
  BlendEquationSeparate(op == TBlendOp::Min ? GlMin : GlMax, GlFuncAdd);
  if (texture) SDL_SetTextureBlendMode(texture, carrier);
  SDL_RenderGeometry(Renderer, texture, Vertices.data(), int(Vertices.size()), Indices.data(),
                     int(Indices.size()));
  SDL_RenderFlush(Renderer);
  BlendEquationSeparate(GlFuncAdd, GlFuncAdd);
}

void TSdlCanvas::AddQuad(const TQuad& q, const TColor4& c, const float* u, const float* v) {
  int base = int(Vertices.size());
  for (int i = 0; i < 4; ++i)
    Vertices.push_back(SDL_Vertex{{q.P[i].X, q.P[i].Y}, ToSdl(c.C[i]), {u[i], v[i]}});
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  for (int i : idx) Indices.push_back(base + i);
}

void TSdlCanvas::DrawRegion(const TImage& image, const TRectF& s, const TQuad& dest, const TColor4& colors,
                            uint32_t fx, uint8_t mirror) {
  if (image.Texture == 0 || image.Texture >= Textures.size() || !Textures[image.Texture].Texture) return;
  const TBound& t = Textures[image.Texture];
  float u0 = s.Left / float(t.Width), u1 = s.Right / float(t.Width);
  float v0 = s.Top / float(t.Height), v1 = s.Bottom / float(t.Height);
  if (mirror & mirHorizontal) std::swap(u0, u1);
  if (mirror & mirVertical) std::swap(v0, v1);
  const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
  Begin(image.Texture, fx, PixelForPixel(dest, s));
  AddQuad(dest, colors, u, v);
}

void TSdlCanvas::DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) {
  if (image.Texture == 0 || image.Texture >= Textures.size() || !Textures[image.Texture].Texture) return;
  const TBound& t = Textures[image.Texture];
  for (int i = 0; i < count; ++i) {
    TRectF s = image.PatternRect(quads[i].Pattern);
    Begin(image.Texture, fx, PixelForPixel(quads[i].Corners, s));
    float u0 = s.Left / float(t.Width), u1 = s.Right / float(t.Width);
    float v0 = s.Top / float(t.Height), v1 = s.Bottom / float(t.Height);
    const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    AddQuad(quads[i].Corners, TColor4::Solid(quads[i].Color), u, v);
  }
}

void TSdlCanvas::FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) {
  const float zero[4] = {0, 0, 0, 0};
  Begin(0, fx, true);
  TColor4 flat = colors;
  for (TColor& c : flat.C) c = FlatColor(c, fx);
  AddQuad(quad, flat, zero, zero);
}

void TSdlCanvas::Line(TPoint2 a, TPoint2 b, TColor colorA, TColor colorB, uint32_t fx) {
  FillQuad(LineQuad(a, b), TColor4{{colorA, colorB, colorB, colorA}}, fx);
}

void TSdlCanvas::AddTriangles(const std::vector<TPoint2>& points, TColor color, uint32_t fx) {
  if (points.empty()) return;
  Begin(0, fx, true);
  const SDL_Color col = ToSdl(FlatColor(color, fx));
  for (const TPoint2& p : points) {
    Indices.push_back(int(Vertices.size()));
    Vertices.push_back({{p.X, p.Y}, col, {0, 0}});
  }
}

void TSdlCanvas::FillDisc(TPoint2 c, float radius, TColor color, uint32_t fx) {
  Shape.clear();
  DiscTriangles(c, radius, Shape);
  AddTriangles(Shape, color, fx);
}

void TSdlCanvas::Ring(TPoint2 c, float radius, TColor color, uint32_t fx) {
  Shape.clear();
  RingTriangles(c, radius, Shape);
  AddTriangles(Shape, color, fx);
}

void TSdlCanvas::SetClipRect(const TRect& clip) {
  Flush();
  Clip = clip;
  SDL_Rect r{clip.Left, clip.Top, std::max(0, clip.Width()), std::max(0, clip.Height())};
  SDL_RenderSetClipRect(Renderer, &r);
}

void TSdlCanvas::SetAntialias(bool on) {
  Flush();
  AntialiasOn = on;
}

void TSdlCanvas::BeginFrame() {
  float sx = 0, sy = 0;
  SDL_RenderGetScale(Renderer, &sx, &sy);
  UnitScale = sx == 1.0f && sy == 1.0f;
}

TSdlRenderDevice::TSdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer)
    : Window(window), RendererHandle(renderer), CanvasImpl(renderer) {
  Owned.push_back(nullptr);
  SDL_RenderSetLogicalSize(renderer, GameWidth, GameHeight);
}

TSdlRenderDevice::~TSdlRenderDevice() {
  for (SDL_Texture* t : Owned)
    if (t) SDL_DestroyTexture(t);
}

TTextureId TSdlRenderDevice::CreateTexture(int width, int height, const uint32_t* argb) {
  if (width <= 0 || height <= 0 || !argb) return 0;
  SDL_Texture* t = SDL_CreateTexture(RendererHandle, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t) return 0;
  if (SDL_UpdateTexture(t, nullptr, argb, width * 4) != 0) {
    SDL_DestroyTexture(t);
    return 0;
  }
  TTextureId id = TTextureId(Owned.size());
  Owned.push_back(t);
  CanvasImpl.Bind(id, t, width, height);
  return id;
}

void TSdlRenderDevice::DestroyTexture(TTextureId id) {
  if (id == 0 || id >= Owned.size() || !Owned[id]) return;
  CanvasImpl.Unbind(id);
  SDL_DestroyTexture(Owned[id]);
  Owned[id] = nullptr;
}

void TSdlRenderDevice::Clear(TColor color) {
  SDL_SetRenderDrawColor(RendererHandle, ColorR(color), ColorG(color), ColorB(color), 255);
  SDL_RenderSetClipRect(RendererHandle, nullptr);
  SDL_RenderClear(RendererHandle);
  CanvasImpl.SetClipRect({0, 0, GameWidth, GameHeight});
  CanvasImpl.BeginFrame();
}

bool TSdlRenderDevice::Present() {
  CanvasImpl.Flush();
  // Read back before present: afterwards the back buffer's content is undefined.
  if (KeepFrame) ReadBack();
  SDL_RenderPresent(RendererHandle);
  ReportFirstFrameOnce(FirstFramePresented);
  return true;
}

void TSdlRenderDevice::ReadBack() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(RendererHandle, &w, &h) != 0 || w <= 0 || h <= 0) return;
  LastFrame.resize(size_t(w) * size_t(h));
  if (SDL_RenderReadPixels(RendererHandle, nullptr, SDL_PIXELFORMAT_ARGB8888, LastFrame.data(), w * 4) != 0) {
    LastFrame.clear();
    return;
  }
  LastWidth = w;
  LastHeight = h;
}

bool TSdlRenderDevice::ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) {
  KeepFrame = true;  // from now on every presented frame is kept
  if (LastFrame.empty()) return false;
  argb = LastFrame;
  width = LastWidth;
  height = LastHeight;
  return true;
}

void TSdlRenderDevice::SetWindowed(bool windowed) {
  if (windowed == IsWindowed) return;
  IsWindowed = windowed;
  ApplyWindowMode(Window, windowed);
  SDL_RenderSetLogicalSize(RendererHandle, GameWidth, GameHeight);
}

void ApplyWindowMode(SDL_Window* window, bool windowed) {
  // Full screen is the desktop's own mode: the 800x600 picture is scaled to fit, letterboxed.
  SDL_SetWindowFullscreen(window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (windowed) {
    SDL_SetWindowSize(window, GameWidth, GameHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void ReportFirstFrameOnce(bool& reported) {
  if (reported) return;
  reported = true;
  // For the start-up benchmark (bench/desktop_cost.sh): when the first frame reached the screen.
  if (std::getenv("PD_REPORT_FIRST_FRAME")) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first frame at %lld ns\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  }
}

}  // namespace pd
