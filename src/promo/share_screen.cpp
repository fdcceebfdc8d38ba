#include "promo/share_screen.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/blend.h"
#include "platform/canvas.h"
#include "platform/file_replace.h"
#include "platform/font_store.h"
#include "platform/paths.h"
#include "platform/png_io.h"
#include "platform/render_device.h"
#include "promo/link_rules.h"

namespace pd {
namespace {

constexpr int PageWidth = 800, PageHeight = 600;
constexpr size_t MaxScriptBytes = 64 * 1024;
constexpr float ExitTextShare = 0.6f;  // the countdown is this high, relative to the exit button

// The script is read no further than its size limit: a longer file is not a script.
bool ReadScriptText(std::string_view file, std::string& text) {
  return ReadFileUpTo(ResolvePath(file), MaxScriptBytes, text);
}

// A named file must be there, inside the game folder.
bool FileUsable(const std::string& name) { return IsGameFolderName(name) && FileExists(name); }

}  // namespace

TShareScreen::TShareScreen(TRenderDevice* device) : Device(device) {}

TShareScreen::~TShareScreen() { ReleasePictures(); }

bool TShareScreen::Load(TFontStore& fonts, std::string_view scriptFile) {
  std::string text;
  if (!FileExists(scriptFile) || !ReadScriptText(scriptFile, text)) {
    HasContent = false;
    return false;
  }
  // The page's files come from outside the game: nothing in them may end it. A page that could
  // not be built is not shown.
  try {
    return LoadScript(text, fonts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plotdefender: the promotion page cannot be built (%s); it is not shown\n", e.what());
    ReleasePictures();
    Buttons.clear();
    ButtonCount = 0;
    HasContent = false;
    return false;
  }
}

bool TShareScreen::LoadScript(std::string_view text, TFontStore& fonts) {
  ReleasePictures();
  Buttons.clear();
  ButtonCount = 0;
  TShareScript script;
  const std::vector<std::string> files = ReadShareScript(text, script) ? ScriptFiles(script) : std::vector<std::string>{};
  HasContent = !files.empty() && std::all_of(files.begin(), files.end(), FileUsable);
  if (HasContent) Build(script, fonts);
  return HasContent;
}

void TShareScreen::Build(const TShareScript& script, TFontStore& fonts) {
  ButtonCount = int(script.Buttons.size());
  BackgroundFile = script.BackgroundFile;
  TextX = script.TextX, TextY = script.TextY;
  Countdown = script.Countdown;
  TextColor = script.TextColor;
  FixedTextSize = script.FixedTextSize;
  TextSize = script.TextSize;
  for (const TScriptButton& from : script.Buttons) {
    TButton& b = Buttons.emplace_back();
    b.HoverX = from.HoverX, b.HoverY = from.HoverY;
    b.X = from.X, b.Y = from.Y, b.Width = from.Width, b.Height = from.Height;
    b.WaitX = from.WaitX, b.WaitY = from.WaitY;
    b.Action = from.Action;
    b.NormalFile = from.NormalFile, b.HoverFile = from.HoverFile, b.WaitFile = from.WaitFile;
    b.Clickable = b.Action != ExitAction;
    LoadPicture(b.NormalFile, b.Width, b.Height, b.NormalImage);
    LoadPicture(b.HoverFile, b.Width, b.Height, b.HoverImage);
    // Only the exit button waits; another button's waiting picture would be its normal one
    // again, read a second time and never drawn.
    if (b.Action == ExitAction) LoadPicture(b.WaitFile, b.Width, b.Height, b.WaitImage);
  }
  LoadPicture(BackgroundFile, PageWidth, PageHeight, PageImage);

  TFont* font = fonts.Find(ShareFont);
  if (!font) return;
  font->Scale = 1.0f;
  const float letter = font->TextWidth("A");
  if (letter <= 0) return;  // a font without that letter keeps its own size
  if (FixedTextSize) {
    if (TextSize > 0) font->Scale = float(TextSize) / letter;
    return;
  }
  for (const TButton& b : Buttons)
    if (b.Action == ExitAction && b.Height > 0) font->Scale = float(b.Height) * ExitTextShare / letter;
}

// The picture's top-left width x height pixels; what the file lacks stays transparent. A file
// that is no picture the game can read is left out like a missing one, with a line on stderr.
void TShareScreen::LoadPicture(const std::string& file, int width, int height, TImage& image) {
  image = TImage{};
  image.Name = file;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (!Device || width <= 0 || height <= 0) return;
  std::string why;
  if (!ReadPng(ResolvePath(file), w, h, pixels, &why)) {
    std::fprintf(stderr, "plotdefender: %s: %s; the picture is left out\n", file.c_str(), why.c_str());
    return;
  }
  std::vector<uint32_t> visible(size_t(width) * size_t(height), 0);
  for (int y = 0; y < std::min(h, height); ++y)
    std::copy_n(pixels.begin() + ptrdiff_t(y) * w, std::min(w, width), visible.begin() + ptrdiff_t(y) * width);
  image.PatternWidth = image.TextureWidth = width;
  image.PatternHeight = image.TextureHeight = height;
  image.PatternCount = 1;
  image.Texture = Device->CreateTexture(width, height, visible.data());
}

void TShareScreen::ReleasePictures() {
  auto release = [this](TImage& image) {
    if (Device && image.Texture) Device->DestroyTexture(image.Texture);
    image.Texture = 0;
  };
  release(PageImage);
  for (TButton& b : Buttons) {
    release(b.NormalImage);
    release(b.HoverImage);
    release(b.WaitImage);
  }
}

void TShareScreen::UpdateHover(TPoint2 cursor) {
  for (TButton& b : Buttons) b.Hover = b.Shown && b.Contains(cursor);
}

const TShareScreen::TButton* TShareScreen::ButtonAt(TPoint2 point) const {
  for (const TButton& b : Buttons)
    if (b.Shown && b.Contains(point)) return &b;
  return nullptr;
}

void TShareScreen::Draw(TCanvas& canvas, const TFont* font) {
  auto draw = [&canvas](const TImage& image, int x, int y) {
    if (image.Texture) canvas.Draw(image, float(x), float(y), 0, fxBlend);
  };
  draw(PageImage, 0, 0);
  for (const TButton& b : Buttons) {
    if (!b.Shown) continue;
    if (!b.Clickable) draw(b.Action == ExitAction ? b.WaitImage : b.NormalImage, b.WaitX, b.WaitY);
    else if (b.Hover) draw(b.HoverImage, b.HoverX, b.HoverY);
    else draw(b.NormalImage, b.X, b.Y);
  }
  if (Countdown <= 0) {
    for (TButton& b : Buttons)
      if (b.Action == ExitAction) b.Clickable = true;
    return;
  }
  if (!font) return;
  const std::string number = std::to_string(CountdownNumber(Countdown));
  const float w = font->TextWidth(number), h = font->TextHeight(number);
  canvas.DrawText(*font, number, float(TextX) - w / 2, float(TextY) - h / 2, TextColor, TextColor, fxBlend);
}

}  // namespace pd
