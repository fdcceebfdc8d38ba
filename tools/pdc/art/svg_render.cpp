/*
 * Renders art SVGs with librsvg onto cairo image surfaces and turns the result into straight-alpha
 * ARGB pixels. RenderSvgSheet reads the file and asks ScanSvg for the pattern size and the frame
 * groups. It sizes a sheet with as many columns as fit SheetRowWidth, then loads the document once
 * per frame with the other frame groups hidden and draws it into that frame's clipped cell.
 * Finally it unpremultiplies the pixels and bleeds colour into transparent ones. RenderSvgSquare
 * draws the whole unchanged document into one square surface. The unique_ptr deleters release each
 * GObject, surface and context on every return path.
 */
#include "pdc/art/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

#include "pdc/art/svg_scan.h"
#include "pdc/file_util.h"

namespace pdc {
namespace {

struct TGObjectFree {
  void operator()(gpointer p) const { g_object_unref(p); }
};
struct TSurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct TCairoFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

std::string TakeError(GError* e) {
  std::string message = e ? e->message : "unknown error";
  if (e) g_error_free(e);
  return message;
}

// Premultiplied (cairo) to straight alpha.
uint32_t Unpremultiply(uint32_t c) {
  // Rounded division by alpha. For example, with a = 128 and a channel of 64, (64*255 + 64) / 128
  // = 128. The min caps channels that were stored brighter than their alpha would allow.
  const uint32_t a = c >> 24;
  if (a == 0) return 0;
  if (a == 255) return c;
  auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (channel((c >> 16) & 0xFF) << 16) | (channel((c >> 8) & 0xFF) << 8) | channel(c & 0xFF);
}

// Invisible pixels next to visible ones get their neighbours' average colour (alpha stays 0).
void BleedColours(pd::TImagePixels& image) {
  const int w = image.Width, h = image.Height;
  // Neighbours are read from the unchanged image.Argb while results go to the copy, so a pixel
  // coloured in this pass does not feed the next one. Only transparent pixels touching a visible
  // one, across an edge or a corner, get a colour.
  std::vector<uint32_t> out = image.Argb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (image.Argb[size_t(y) * size_t(w) + size_t(x)] >> 24) continue;
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint32_t c = image.Argb[size_t(ny) * size_t(w) + size_t(nx)];
          if (!(c >> 24)) continue;
          r += (c >> 16) & 0xFF;
          g += (c >> 8) & 0xFF;
          b += c & 0xFF;
          ++n;
        }
      // The written value has no alpha bits, so the pixel stays fully transparent. For example,
      // two visible neighbours with red 200 and 100 give red 150. A transparent pixel with no
      // visible neighbour keeps its old value.
      if (n) out[size_t(y) * size_t(w) + size_t(x)] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  image.Argb.swap(out);
}

// The document with every frame group but one hidden, so that what lies outside the frames
// (a shadow, a backdrop) is drawn in each frame, in document order. The style goes right after
// the root's start tag, on the same line, so line numbers in messages stay true.
std::string FrameAlone(const std::string& text, const TSvgInfo& info, int frame) {
  // For 3 frames and frame 1 this builds "#frame-0,#frame-2". With a single frame group nothing is
  // hidden and the text is returned unchanged.
  std::string hidden;
  for (size_t i = 0; i < info.FrameLines.size(); ++i)
    if (int(i) != frame) hidden += (hidden.empty() ? "#frame-" : ",#frame-") + std::to_string(i);
  if (hidden.empty()) return text;
  std::string out = text;
  out.insert(info.RootContentStart, "<style>" + hidden + "{display:none !important}</style>");
  return out;
}

RsvgHandle* LoadFrame(const std::string& path, const std::string& text, std::string& message) {
  // Read from memory, but with the file as base, so references relative to it still work.
  GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), gssize(text.size()), nullptr);
  GFile* base = g_file_new_for_path(path.c_str());
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror);
  g_object_unref(base);
  g_object_unref(stream);
  // On failure, message gets the GError text and the error is freed by TakeError.
  if (!handle) message = TakeError(gerror);
  return handle;
}

}  // namespace

bool RenderSvgSheet(const std::string& path, pd::TImagePixels& out, std::string& error) {
  std::string text;
  if (!ReadFileText(path, text)) {
    error = path + ": cannot read";
    return false;
  }
  TSvgInfo info;
  if (!ScanSvg(text, path, info, error)) return false;

  pd::TImagePixels sheet;
  sheet.PatternWidth = info.Width;
  sheet.PatternHeight = info.Height;
  // A document without frame groups renders as one pattern from the whole picture.
  sheet.PatternCount = info.FrameLines.empty() ? 1 : int(info.FrameLines.size());
  // For example, a 300-pixel-wide pattern with 10 frames gives min(10, 2048/300 = 6) = 6 columns.
  // A pattern wider than 2048 gives 0, which is raised to 1.
  sheet.Columns = std::max(1, std::min(sheet.PatternCount, SheetRowWidth / info.Width));
  // Nothing else here sets sheet.Width and sheet.Height, which the surface below needs. A false
  // result means the frames do not fit one sheet.
  if (!pd::ImageSheetSize(sheet)) {
    error = path + ":" + std::to_string(info.RootLine) + ": " + std::to_string(sheet.PatternCount) + " frames of " +
            std::to_string(info.Width) + "x" + std::to_string(info.Height) + " do not fit one " +
            std::to_string(pd::MaxSheetSide) + "-pixel sheet";
    return false;
  }

  std::unique_ptr<cairo_surface_t, TSurfaceFree> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.Width, sheet.Height));
  std::unique_ptr<cairo_t, TCairoFree> cr(cairo_create(surface.get()));
  // A surface that could not be made leaves the context it was given to in an error state, so this
  // one check covers both the surface and the context.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    error = path + ": cannot make a " + std::to_string(sheet.Width) + "x" + std::to_string(sheet.Height) + " surface";
    return false;
  }
  const RsvgRectangle viewport{0, 0, double(info.Width), double(info.Height)};
  for (int p = 0; p < sheet.PatternCount; ++p) {
    std::string message;
    std::unique_ptr<RsvgHandle, TGObjectFree> handle(
        LoadFrame(path, info.FrameLines.empty() ? text : FrameAlone(text, info, p), message));
    cairo_save(cr.get());
    // Frame p goes to column p % Columns and row p / Columns. With 6 columns, frame 7 lands one
    // cell right and one cell down. The clip keeps anything drawn outside the pattern out of
    // neighbouring cells, and cairo_restore undoes both the translation and the clip before the
    // next frame.
    cairo_translate(cr.get(), double((p % sheet.Columns) * info.Width), double((p / sheet.Columns) * info.Height));
    cairo_rectangle(cr.get(), 0, 0, info.Width, info.Height);
    cairo_clip(cr.get());
    GError* gerror = nullptr;
    const bool ok = handle && rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror);
    // When the handle failed to load, message already holds LoadFrame's error.
    if (handle && !ok) message = TakeError(gerror);
    cairo_restore(cr.get());
    if (!ok) {
      // The error points at the failing frame group's line, or at the root line when there are no
      // frames.
      const int line = info.FrameLines.empty() ? info.RootLine : info.FrameLines[size_t(p)];
      error = path + ":" + std::to_string(line) + ": cannot render: " + message;
      return false;
    }
  }
  // Pending drawing must be flushed before the pixel memory is read directly.
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  sheet.Argb.resize(size_t(sheet.Width) * size_t(sheet.Height));
  for (int y = 0; y < sheet.Height; ++y) {
    // Rows are stride bytes apart, and the stride can exceed Width * 4. Each ARGB32 pixel is one
    // native 32-bit word with alpha in the top byte.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < sheet.Width; ++x) sheet.Argb[size_t(y) * size_t(sheet.Width) + size_t(x)] = Unpremultiply(row[x]);
  }
  BleedColours(sheet);
  out = std::move(sheet);
  return true;
}

bool RenderSvgSquare(const std::string& path, int side, std::vector<uint32_t>& argb, std::string& error) {
  // The side is limited to 1 through 4096 before any surface is made.
  if (side < 1 || side > 4096) {
    error = path + ": an icon of " + std::to_string(side) + " pixels";
    return false;
  }
  std::string text;
  if (!ReadFileText(path, text)) {
    error = path + ": cannot read";
    return false;
  }
  std::string message;
  std::unique_ptr<RsvgHandle, TGObjectFree> handle(LoadFrame(path, text, message));
  std::unique_ptr<cairo_surface_t, TSurfaceFree> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
  std::unique_ptr<cairo_t, TCairoFree> cr(cairo_create(surface.get()));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    error = path + ": cannot make a " + std::to_string(side) + "-pixel surface";
    return false;
  }
  const RsvgRectangle viewport{0, 0, double(side), double(side)};
  GError* gerror = nullptr;
  // The handle is checked only after the surface, so a load failure reports message from
  // LoadFrame. Unlike the sheet, this result gets no colour bleeding.
  if (!handle || !rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    if (handle) message = TakeError(gerror);
    error = path + ": cannot render: " + message;
    return false;
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  argb.resize(size_t(side) * size_t(side));
  for (int y = 0; y < side; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < side; ++x) argb[size_t(y) * size_t(side) + size_t(x)] = Unpremultiply(row[x]);
  }
  return true;
}

}  // namespace pdc
