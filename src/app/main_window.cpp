#include "app/main_window.h"

#include <clocale>
#include <cstdio>
#include <locale>

#include "app/language_links.h"
#include "data/store_loader.h"
#include "objects/cursor.h"
#include "platform/text_util.h"
#include "screens/score_outbox.h"
#include "screens/languages.h"

namespace pd {

TGameGlobals Game;
TForm1* Form1 = nullptr;

namespace {
constexpr std::string_view WindowCaption = "Грядочный Переполох";
constexpr std::string_view DeviceFailedText = TrNoop("Failed to initialize device!");
constexpr int CursorHotX = 13, CursorHotY = 3;  // the tip of the arrow in the cursor image
}  // namespace

TForm1::TForm1(TPlatformHost& host, TArchivePrefetch* prefetch) : Host(host), Prefetch(prefetch) {
  Form1 = this;
  Host.SetCaption(L1251(WindowCaption));
  FormCreate();
}

TForm1::~TForm1() {
  FormDestroy();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  // Numbers are written and read with "." whatever the user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(std::locale::classic());

  bool success = Host.CreateDevice(true);
  if (success) {
    Images.SetDevice(Host.Device());
    Fonts.SetDevice(Host.Device());
    DeviceInitialize(success);
  }
  DeviceReady = success;
  Timer.Enabled = success;
  if (!success) {
    FailStart(StartupError.empty() ? "the render device cannot be created" : StartupError);
  } else if (!LoadScreens()) {
    DeviceReady = Timer.Enabled = false;
    Host.Terminate();
  }
  BindButtons();

  FreeLetterKeys = CharKeySet();
  FreeSpecialKeys = SpecialKeySet();

  Game.FullScreen = false;
  Game.Antialias = true;
  Game.PlayerCountry.clear();
  Game.PlayerName.clear();
  SetScore(0);
  Game.MusicVolume = 250;
  Game.EffectsVolume = 250;
  Game.CurrentPlayer = 0;
  Game.PlayerCount = 0;
  ResetHighScores();
  Game.KeyCount = 4;
  Game.KeyCodes.fill(0);
  Game.KeyCodes[0] = 37;  // walk left: left arrow
  Game.KeyCodes[1] = 39;  // walk right: right arrow
  Game.KeyCodes[2] = 38;  // jump: up arrow
  Game.KeyCodes[3] = 32;  // fire: space
  Game.DefaultKeyCodes = Game.KeyCodes;
  LoadSettings();
  StartLanguages(*this);
  LoadOnlineSettings();
  LoadUnsentScores();
  RemoveBoundKeys(Game, FreeLetterKeys, FreeSpecialKeys);

  if (TRenderDevice* device = Host.Device()) {
    device->SetWindowed(!Game.FullScreen);
    if (device->Windowed()) Host.CenterWindow();
    device->Canvas().SetAntialias(Game.Antialias);
  }
  SpriteEngine = std::make_unique<TSpriteEngine>(Host.Device() ? &Host.Device()->Canvas() : nullptr, &Images);
  if (Game.CurrentPlayer >= 0 && Game.CurrentPlayer < ProfileCount)
    Game.PlayerName = PlayerNames[size_t(Game.CurrentPlayer)];
  // Sound output is opened, and songs, effects and the exit page are read, once the first frame
  // is up (FinishStartup): the window shows the logo without waiting for them.
  StartupPending = true;

  EnterState(LogoScreen);
  Host.ShowSystemCursor(false);  // the cursor sprite is drawn in its place
  CreateParticleManager();
  int mouseX = 0, mouseY = 0;
  if (Host.MousePosition(mouseX, mouseY)) MousePos = {float(mouseX), float(mouseY)};
  Cursor = &SpriteEngine->Create<TCursor>(MousePos);
  Cursor->SetHotSpot(CursorHotX, CursorHotY);
  Level = std::make_unique<TGameLevel>(
      *SpriteEngine, TLevelLinks{ScoreText, LivesText, LevelComplete, Fonts, &LifeLost, &KeyDown,
                                 [this](std::string_view name) { PlaySound(name); }});
  ShareScreen = std::make_unique<TShareScreen>(Host.Device());
  ShareMouseDown = false;
}

void TForm1::FormCloseQuery(bool& canClose) {
  canClose = false;
  switch (Game.ScreenState) {
    case MainMenu: case Help: case Options: case HighScores: case ClearHighScoresQuestion:
    case ChooseDifficulty: case CreatePlayer: case ChangePlayer: case DeletePlayerQuestion:
    case SoundOptions: case GraphicsOptions: case ControlOptions:
      LeaveState(Game.ScreenState);
      EnterState(ExitGameQuestion);
      break;
    case Playing:
      EnterState(ExitToMenuQuestion);  // the level stays loaded underneath
      break;
    case Paused: case LifeLostPause: case LevelCaption:
      LeaveState(Game.ScreenState);
      EnterState(ExitToMenuQuestion);
      break;
    case ExitPromotion:
      canClose = ShareScreen && ShareScreen->Countdown <= 0;  // a broken countdown never traps the player
      break;
    default:
      break;
  }
}

bool TForm1::OnCloseQuery() {
  bool canClose = false;
  FormCloseQuery(canClose);
  return canClose;
}

void TForm1::FormClose() {
  SaveSettings();
  OpenLinkFile();
}

// A termination signal or the end of the desktop session: no question, nothing opened in the
// browser and no companion program started, but nothing the player saved is lost.
void TForm1::FormEndRequested() {
  EndedBySystem = true;
  SaveSettings();
}

void TForm1::ReportFatal(const std::string& line) {
  std::fprintf(stderr, "plotdefender: %s\n", line.c_str());
  std::fflush(stderr);
  ExitCode = 1;
}

void TForm1::FormDestroy() {
  if (Destroyed) return;
  Destroyed = true;
  Timer.Enabled = false;
  ScoreSender.reset();  // a request still running is cancelled; its score stays unsent, not lost
  Level.reset();
  Cursor = nullptr;
  Logo = nullptr;
  SpriteEngine.reset();
  SoundTable.Close();
  FreeParticleManager();
  ShareScreen.reset();  // its pictures go before the device
  Fonts.Clear();
  Images.Clear();
  Host.FreeDevice();
  if (!EndedBySystem) StartCompanionProgram();
}

void TForm1::FormHide() {
  if (Game.ScreenState == Playing) EnterState(Paused);
}

void TForm1::AppActivate(bool active) {
  Timer.Enabled = active && DeviceReady;
  Game.LastTick = Host.TickCount();  // the first frame after the switch measures only from now
  // Key releases that happen in another window never arrive: without this the farmer would
  // walk on by himself after a switch.
  if (!active) KeyDown.fill(0);
  if (!active && Game.ScreenState == Playing) EnterState(Paused);
}

void TForm1::Timer1Timer() {
  if (Game.ScreenState == ExitPromotion && ShareScreen && ShareScreen->Countdown > 0) --ShareScreen->Countdown;
}

void TForm1::FailStart(const std::string& why) {
  StartupError = why;
  DeviceReady = Timer.Enabled = false;
  ReportFatal(StartupError);
  Host.ShowMessage(Tr(ApplicationTitle), Tr(DeviceFailedText), true);
  Host.Terminate();  // the remaining steps still run; the loop ends at once
}

// What start-up leaves until after the first frame; earlier when something needs it first.
void TForm1::FinishStartup() {
  if (!StartupPending) return;
  StartupPending = false;
  if (Prefetch) Prefetch->Drop();  // what the first frame did not take (the logo of the other language)
  Prefetch = nullptr;
  SoundTable.Start();
  SoundTable.LoadSongs(Game.MusicVolume);
  SoundTable.OpenSounds();
  if (ShareScreen) ShareScreen->Load(Fonts, PromotionScriptInLanguage());
  // Scores that could not go last time go now, while the logo shows.
  if (!Game.Online.BaseAddress.empty() && Outbox && !Outbox->Empty() && !ScoreSender) StartScoreSender({});
}

void TForm1::TimerTimer() {
  if (!DamagedLevelFile.empty()) AbandonDamagedLevel();
  UpdateState(Game.ScreenState);
  ClearReleasedKeys();
  FinishStartup();
  // Once the frame is up, the pictures nobody asked for yet are checked in the time left over.
  if (DeviceReady && (Images.UncheckedCount() > 0 || Images.Unreadable() || Game.ScreenState == LogoScreen))
    CheckPicturesAhead();
  PollOnlineScore();
}

}  // namespace pd
