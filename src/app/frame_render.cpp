// One frame's drawing: the frame time, then the layers the screen state calls for.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/content_names.h"
#include "app/main_window.h"
#include "platform/game_error.h"
#include "platform/image_parts.h"
#include "platform/text_util.h"
#include "screens/languages.h"

namespace pd {
namespace {

// A longer frame counts as 0.1 s, so a stall does not make sprites jump.
constexpr float MaxFrameTime = 0.1f;
// The most clouds each backdrop keeps. DrawMenuBackdrop and RenderLevelBehind add at most one per
// frame until the limit is reached.
constexpr int MenuCloudLimit = 20, HelpCloudLimit = 9, EndGameCloudLimit = 9;
constexpr TColor PauseTextColor = 0xFF00FFFFu;
// The caption fades from about 255 alpha to 0 over this many seconds. One second before the end,
// (3 - 2) * 255 / 3 gives about 85.
constexpr float CaptionFadeSeconds = 3.0f;

// Story pages: page p shows lines 3p, 3p+1 and 3p+2.
constexpr std::string_view StoryLines[12] = {
    TrNoop("Однажды, теплым летним днем фермер Яша как"),
    TrNoop("всегда поливал растения в огороде. Он даже"),
    TrNoop("не мог представить, что случиться дальше!"),
    TrNoop("В это время огромный метеорит бороздил просторы"),
    TrNoop("открытого космоса. Он нес на себе ужасный вирус,"),
    TrNoop("способный изменить генетическую структуру растений."),
    TrNoop("Метеорит проделал долгий пусть и наконец"),
    TrNoop("стал падать на Землю. Небо осветила яркая"),
    TrNoop("вспышка и огромный камень упал прямо в огород Яши."),
    TrNoop("Фермер услышал шуршание листьев и протяжные"),
    TrNoop("завывания. Огромные монстры-овощи наполнили огород."),
    TrNoop("Помоги фермеру победить ужасных мутантов!"),
};

// Translated at each call, so a change of language shows on the next frame. line must be 0 to 11.
std::string StoryLine(int line) { return Tr(StoryLines[size_t(line)]); }

// The screen states drawn by RenderLevelBehind. DrawFrameLayers tests this set before the others,
// so a state listed here takes that path even if a later branch also names it.
bool InGroupA(uint8_t s) {
  switch (s) {
    case 0: case 12: case 14: case 16: case 21: case 22: case 23: case 28: case 29: case 32: return true;
    default: return false;
  }
}

}  // namespace

// Every update routine ends here: clear, draw the layers, present.
void TForm1::Render() {
  TRenderDevice* device = Host.Device();
  // Without a device nothing is drawn and LastTick is not updated. The next frame's time then
  // spans the gap, capped by MaxFrameTime.
  if (!device) return;
  ReportScreenState();
  device->Clear(0);
  device->BeginScene();
  DeviceRender();
  device->EndScene();
  // RenderExitPromotion does not call GuiProcess, so in that state it runs here, after the scene
  // ends and before Present.
  if (Game.ScreenState == ExitPromotion) GuiProcess();
  device->Present();
}

void TForm1::ReportScreenState() {
  // Prints only when the state changes. The flush makes each line appear at once.
  if (!ReportStates || ReportedState == Game.ScreenState) return;
  ReportedState = Game.ScreenState;
  std::fprintf(stderr, "screen state %d\n", ReportedState);
  std::fflush(stderr);
}

void TForm1::DeviceRender() {
  MeasureFrameTime();
  // Only drawing errors are caught; the frame time has already been measured by then.
  try {
    DrawFrameLayers();
  } catch (const TGameError& e) {
    FatalRenderError(e.what());
  }
}

void TForm1::MeasureFrameTime() {
  const uint32_t now = Host.TickCount();
  // A LastTick of 0 marks the first frame, which moves nothing.
  if (Game.LastTick == 0) {
    FrameTime = 0;
  } else {
    // Unsigned subtraction survives the tick counter wrapping: now 5 after LastTick 0xFFFFFFF0
    // gives 21 ms.
    float dt = float(uint32_t(now - Game.LastTick)) * 0.001f;  // wraps as unsigned 32-bit
    FrameTime = dt > MaxFrameTime ? MaxFrameTime : dt;
  }
  Game.LastTick = now;
}

// The close that follows is allowed (the exit promotion with its countdown run out), so it
// runs FormClose and what the player had is saved.
void TForm1::FatalRenderError(const std::string& message) {
  Game.ScreenState = ExitPromotion;
  if (ShareScreen) ShareScreen->Countdown = 0;
  ReportFatal("fatal error while drawing: " + Cp1251ToUtf8(message));
  Host.ShowMessage("I'm sorry: Fatal Error", message, true);
  Host.Close();
  // Terminate runs only if Close left the host running.
  if (!Host.Terminated()) Host.Terminate();
}

void TForm1::DrawFrameLayers() {
  const uint8_t s = Game.ScreenState;
  if (InGroupA(s)) RenderLevelBehind();
  else if (s == Playing || s == LevelCaption) RenderPlaying();
  else if (s == LogoScreen) RenderLogo();
  else if (s == ExitPromotion) RenderExitPromotion();
  else RenderMenu();
  DrawOnlineStatus();
}

void TForm1::DrawParticles() { DrawParticleSystems(); }

// The level seen behind a screen; it stands still behind the questions, pause and how-to-play.
void TForm1::RenderLevelBehind() {
  TCanvas& canvas = Host.Device()->Canvas();
  const uint8_t s = Game.ScreenState;
  PurgeSprites();
  // In these states the sprites stand still, but the particles still advance.
  if (s != ExitToMenuQuestion && s != Paused && s != HowToPlay) MoveSprites(FrameTime);
  UpdateParticles(FrameTime);
  // The end-game scene layers its backdrop, the moving sprites, then its foreground.
  if (EndGameShown) {
    if (LevelCloudCount() < EndGameCloudLimit) AddCloud();
    canvas.Draw(Images.Get(EndGameBackdropImage), 0, 0, 0, fxBlend);
    PaintSprites();
    canvas.Draw(Images.Get(EndGameForegroundImage), 0, 0, 0, fxBlend);
  } else {
    DrawLevel();
    DrawParticles();
    if (s == Paused) {
      const TFont& font = Fonts.Get(TitleFont);
      const std::string pause = Tr("Пауза");
      // Centred on x 400, the same middle the story picture uses when it centres itself in 800.
      canvas.DrawText(font, pause, 400 - font.TextWidth(pause) / 2, 280, PauseTextColor, PauseTextColor,
                      fxBlend);
    }
  }
  GuiProcess();
  GuiRender();
  if (CursorVisible()) {
    CursorAdvance(FrameTime);
    CursorPaint();
  }
}

void TForm1::RenderPlaying() {
  PurgeSprites();
  MoveSprites(FrameTime);
  UpdateLevel(FrameTime);
  UpdateParticles(FrameTime);
  DrawLevel();
  DrawParticles();
  if (Game.ScreenState == LevelCaption) {
    const TFont& font = Fonts.Get(TitleFont);
    const std::string caption = Tr("Уровень ") + std::to_string(Game.LevelNumber);
    // nearbyint rounds, and the clamp keeps the value within a byte once StateTime passes three
    // seconds.
    const float alpha = std::nearbyint((CaptionFadeSeconds - StateTime) * 255.0f * 0.333333333f);
    const TColor color = WithAlpha(ColorWhite, uint8_t(std::clamp(alpha, 0.0f, 255.0f)));
    Host.Device()->Canvas().DrawText(font, caption, 400 - font.TextWidth(caption) / 2, 300, color, color,
                                     fxBlend);
  }
}

void TForm1::RenderLogo() {
  MoveSprites(FrameTime);  // killed sprites wait for another state to purge them
  PaintSprites();
  CursorAdvance(FrameTime);
  UpdateParticles(FrameTime);
  CursorPaint();
}

void TForm1::RenderExitPromotion() {
  DrawShareScreen(FrameTime);
  CursorAdvance(FrameTime);
  UpdateParticles(FrameTime);
  CursorPaint();
}

void TForm1::DrawMenuBackdrop(int cloudLimit) {
  TCanvas& canvas = Host.Device()->Canvas();
  if (LevelCloudCount() < cloudLimit) AddCloud();
  // What the foreground's and the screens' solid parts hide of the backdrop is never seen: not
  // filled.
  const TImage& foreground = Images.Get(MenuForegroundImage);
  // The regions hidden by the GUI and by the foreground are gathered into BackdropHidden, which
  // DrawBeneath then skips.
  GuiCovers(BackdropHidden);
  AppendCovers(foreground, {0, 0, float(foreground.PatternWidth), float(foreground.PatternHeight)}, BackdropHidden);
  canvas.DrawBeneath(Images.Get(MenuBackdropImage), 0, 0, fxNone, BackdropHidden);
  PurgeSprites();
  MoveSprites(FrameTime);
  PaintSprites();
  canvas.Draw(foreground, 0, 0, 0, fxBlend);
  GuiRender();
}

void TForm1::RenderMenu() {
  TCanvas& canvas = Host.Device()->Canvas();
  GuiProcess();
  switch (Game.ScreenState) {
    case Help: {
      DrawMenuBackdrop(HelpCloudLimit);
      // A help page outside the four pictures draws no page picture.
      if (HelpPage >= 0 && HelpPage < int(HelpPageImages.size()))
        canvas.Draw(Images.Get(HelpPageImages[size_t(HelpPage)]), 411, 270, 0, fxBlend);
      break;
    }
    case Story: {
      // A page outside 0..3 names a picture no archive holds, as the game always has.
      const int page = Game.StoryPage;
      const TImage& picture = Images.Get(page >= 0 && page < int(StoryPageImages.size())
                                             ? std::string(StoryPageImages[size_t(page)])
                                             : "preh" + std::to_string(page));
      canvas.Draw(picture, (800 - float(picture.PatternWidth)) * 0.5f, 10, 0, fxBlend);
      const TFont& font = Fonts.Get(StoryFont);
      const float h = font.TextHeight("X");
      for (int i = 0; i < 3; ++i) {
        int line = Game.StoryPage * 3 + i;
        if (line < 0 || line >= 12) break;
        const std::string& text = StoryLine(line);
        // The three lines stand h apart around y 470. With h = 20 they sit at 440, 460 and 480.
        canvas.DrawText(font, text, 400 - font.TextWidth(text) * 0.5f, 470 - h * (1 + 0.5f - float(i)),
                        ColorWhite, ColorWhite, fxBlend);
      }
      GuiRender();
      break;
    }
    default:
      DrawMenuBackdrop(MenuCloudLimit);
      break;
  }
  // Every menu state, Story and Help included, ends with the cursor and the particles drawn over
  // it.
  CursorAdvance(FrameTime);
  UpdateParticles(FrameTime);
  DrawParticles();
  CursorPaint();
}

}  // namespace pd
