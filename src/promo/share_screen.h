#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "promo/share_script.h"

namespace pd {

class TCanvas;
class TFontStore;
class TRenderDevice;
struct TFont;

inline constexpr std::string_view ShareScriptFile = "wdata\\config.ini";
inline constexpr std::string_view ShareFont = "sharetext";
inline constexpr std::string_view ExitAction = "exit";

// The exit promotion page: a background, picture buttons that open files, and an exit button
// that works once the countdown has run out. Described by a script beside the game; without a
// complete script (or with a file it names missing) the page is never shown.
class TShareScreen {
 public:
  // One picture button of the page.
  struct TButton {
    bool Hover = false;
    bool Clickable = true;  // the exit button waits for the countdown
    bool Shown = true;  // a hidden button is neither drawn nor hit
    int HoverX = 0, HoverY = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;  // also the hit rectangle, edges included
    int WaitX = 0, WaitY = 0;
    std::string Action;
    std::string NormalFile, HoverFile, WaitFile;
    TImage NormalImage, HoverImage, WaitImage;  // no texture when the file is missing

    bool Contains(TPoint2 p) const { return X <= p.X && p.X <= X + Width && Y <= p.Y && p.Y <= Y + Height; }
  };

  // Pictures become textures of this device (none without one); they are released with the
  // screen, so it goes before the device does.
  explicit TShareScreen(TRenderDevice* device);
  ~TShareScreen();
  TShareScreen(const TShareScreen&) = delete;
  TShareScreen& operator=(const TShareScreen&) = delete;

  // Reads the script and the pictures it names (game file names, relative to the working
  // directory). Returns HasContent. A fault leaves the page without buttons. The script is
  // ShareScriptFile or, for the page in another language, that language's (wdata\CODE\config.ini).
  bool Load(TFontStore& fonts, std::string_view scriptFile = ShareScriptFile);
  // The same from a script already read (tests, the harness).
  bool LoadScript(std::string_view text, TFontStore& fonts);

  // Per frame: the hover of every button under the cursor's point, then the page.
  void UpdateHover(TPoint2 cursor);
  void Draw(TCanvas& canvas, const TFont* font);
  // The first button under the point, in script order; null when none.
  const TButton* ButtonAt(TPoint2 point) const;

  int32_t Countdown = 0;  // tenths of a second left before closing is allowed
  bool HasContent = true;
  int ButtonCount = 0;
  std::vector<TButton> Buttons;
  std::string BackgroundFile;
  bool FixedTextSize = false;
  int TextSize = 0;
  TImage PageImage;
  int TextX = 0, TextY = 0;
  TColor TextColor = 0xFF000000;

 private:
  void Build(const TShareScript& script, TFontStore& fonts);
  void LoadPicture(const std::string& file, int width, int height, TImage& image);
  void ReleasePictures();

  TRenderDevice* Device;
};

// The countdown number shown: the whole seconds left plus one; 0 when nothing is shown.
inline int CountdownNumber(int32_t countdown) { return countdown > 0 ? countdown / 10 + 1 : 0; }

}  // namespace pd
