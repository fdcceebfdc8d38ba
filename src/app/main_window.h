#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/content_names.h"
#include "app/game_globals.h"
#include "app/key_sets.h"
#include "app/pad_keys.h"
#include "app/screen_states.h"
#include "app/sound_table.h"
#include "data/asdb.h"
#include "gui/gui_base.h"
#include "level/game_level.h"
#include "objects/sprite_engine.h"
#include "platform/font_store.h"
#include "platform/host.h"
#include "platform/image_store.h"
#include "platform/paths.h"
#include "promo/share_screen.h"
#include "screens/online_score.h"
#include "screens/high_scores.h"
#include "screens/profiles.h"

namespace pd {

class TArchivePrefetch;

class TCursor;
class TMenuSprite;

// The main window: owns every long-lived object, runs start-up, the frame clock, the screen
// state machine and shut-down. Constructing it is FormCreate; destroying it is FormDestroy.
class TForm1 : public TWindowEvents {
 public:
  static constexpr int MaxFPS = 200;
  static constexpr int ProfileCount = 10;
  // UTF-8; the caption of the game's message boxes.
  static constexpr std::string_view ApplicationTitle = "Грядочный переполох";

  // A prefetch started before the window saves start-up the reading of the archives' fonts and
  // of the first pictures; it must outlive the form.
  explicit TForm1(TPlatformHost& host, TArchivePrefetch* prefetch = nullptr);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Components.
  TPlatformHost& Host;
  TArchivePrefetch* Prefetch;  // null once the first frame is up
  TImageStore Images;
  TFontStore Fonts;
  // The record archives, found in the game folder whatever the letter case on disk.
  TASDb Archive{ResolvePath(MainArchiveFile), opReadOnly};
  TASDb Archive2{ResolvePath(GuiArchiveFile), opReadOnly};
  // Created empty when missing, where the game may write (the user's data folder when the
  // game folder is read-only); a start without it is still a start.
  TASDb Archive3{WritablePath("data\\data1.vda"), opUpdate};
  struct TFrameClock {
    bool Enabled = false;
    int MaxFPS = TForm1::MaxFPS;
  } Timer;
  struct TIntervalTimer {
    bool Enabled = true;  // 100 ms; it only acts in the exit promotion state
  } Timer1;

  // Fields.
  std::array<uint8_t, 256> KeyDown{};
  std::array<uint8_t, 256> KeyReleased{};
  // Keys already held when the exit question appeared: their release does not answer it.
  std::array<uint8_t, 256> HeldBeforeQuestion{};
  TPadKeys PadKeys;  // the keys the gamepad's held buttons pressed
  std::array<std::string, ProfileCount> PlayerNames;
  THighScoreTables HighScoreTables;  // by difficulty, rank 1 first
  // The settings file read at start-up was damaged: the next save first keeps a copy of it.
  bool SettingsFileDamaged = false;
  int HelpPage = 0;
  int HelpPageCount = 0;
  TKeySet FreeLetterKeys;
  TKeySet FreeSpecialKeys;
  float StateTime = 0;
  int LogoTicks = 0;
  int LogoAlpha = 0;  // the logo sprite's alpha, 0..255
  float CountUpTime = 0;
  float FrameTime = 0;
  bool LevelComplete = false;
  bool LifeLost = false;
  bool EndGameShown = false;
  std::string LivesText;
  std::string ScoreText;
  bool ShareMouseDown = false;
  bool DeviceReady = false;  // DeviceInitialize succeeded
  // Reads the songs, the effects and the exit page, once: after the first frame, or as soon as
  // one of them is needed.
  void FinishStartup();
  bool StartupPending = false;
  std::string StartupError;  // why DeviceInitialize failed: "FILE: reason"
  int ExitCode = 0;          // the program's exit status: 1 after a fatal error
  bool EndedBySystem = false;  // ended by a termination request, not by the player
  std::string DamagedLevelFile;  // a level that could not be played, until the player is told
  std::unique_ptr<TShareScreen> ShareScreen;
  std::unique_ptr<TScoreSender> ScoreSender;  // the scores on their way to the online table
  // The scores the service has not confirmed yet, kept in the user's data folder.
  std::shared_ptr<TScoreOutbox> Outbox;
  std::string FreshScoreWaiting;  // a score sent while a run was on: the next run takes it first
  std::string OnlineNote;         // what the last run did, shown until OnlineNoteUntil
  uint32_t OnlineNoteUntil = 0;
  TSoundTable SoundTable{Host.Audio()};  // the songs and the effect slots (Sounds)
  // The world: the one sprite engine owns every sprite, the cursor and the logo among them.
  std::unique_ptr<TSpriteEngine> SpriteEngine;
  TCursor* Cursor = nullptr;
  TMenuSprite* Logo = nullptr;
  std::unique_ptr<TGameLevel> Level;
  TPoint2 MousePos;  // client coordinates, followed by the cursor sprite
  // The GUI root with every screen of the screen file.
  TGuiBase GuiBase;

  // Window event handlers.
  void FormCreate();
  void DeviceInitialize(bool& success);
  void FormCloseQuery(bool& canClose);
  void FormClose();
  // The system asks the program to end: what FormClose keeps is kept, nothing is opened.
  void FormEndRequested();
  void FormDestroy();
  void FormHide();
  void AppActivate(bool active);
  void Timer1Timer();
  void TimerTimer();
  void DeviceRender();
  void FormKeyDown(uint8_t key);
  void FormKeyUp(uint8_t key);
  void FormMouseDown();
  void FormMouseUp();

  // Offered to the rest of the game.
  void ClearReleasedKeys() { KeyReleased.fill(0); }
  void AdvanceStateTime() { StateTime += FrameTime; }
  void PlaySound(std::string_view name);
  void StopSong(TSong song);
  void StartSong(TSong song);
  // The songs take the current MusicVolume.
  void ApplyMusicVolume();
  // Sends a score to the online table on a worker thread, after keeping it with the unsent
  // scores, which go along; the frame loop shows that it is on its way and, when it could not
  // go, tells the player. Without arguments: the player's own.
  void SubmitOnlineScore();
  void SubmitOnlineScore(const std::string& nameCp1251, const std::string& countryCp1251, int score,
                         int difficulty);
  bool OnlineScoreSending() const;
  // Where scores go: PLOTDEFENDER_SCORE_SERVICE and PLOTDEFENDER_SCORE_KEY, else the user's
  // score-service.conf, else what the game was built with; read once at start-up.
  void LoadOnlineSettings();
  // The unsent scores' file: a damaged one is put aside as "unsent-scores.bad".
  void LoadUnsentScores();
  // Starts a run of the sender: `freshId` (may be empty) first, then the waiting scores.
  void StartScoreSender(const std::string& freshId);
  // Tells the player, and is true, when no score service is configured.
  bool NoScoreService();
  // The browser: a web address (http or https only) and a file of the game folder that only
  // shows something (pages, pictures, texts, link files).
  void OpenUrl(const std::string& address);
  // The configured score service's table of HighScoreTab in the browser; nothing without one.
  void OpenOnlineTable();
  void OpenFileIfExists(const std::string& name);
  // Score and lives exist only as encoded texts.
  void SetScore(int score);
  int GetScore();
  void SetLives(int lives);
  int GetLives();

  // The state machine.
  void UpdateState(uint8_t n);
  void EnterState(uint8_t n);
  void LeaveState(uint8_t n);

  // GUI screens by name: shown and brought to the front, hidden and sent to the back.
  void ShowScreen(std::string_view name);
  void HideScreen(std::string_view name);
  void SetControlVisible(std::string_view name, bool visible);
  bool ControlVisible(std::string_view name) const;
  void SetControlEnabled(std::string_view name, bool enabled);
  void SetControlCaption(std::string_view name, const std::string& captionCp1251);
  std::string ControlCaption(std::string_view name) const;  // code page 1251; empty without one
  void FocusControl(std::string_view name);
  // The profiles as one list over PlayerNames, PlayerCount, CurrentPlayer and PlayerName.
  TProfileList Profiles();
  // A new profile from a typed name (trimmed), made current; false when the name is blank or
  // there are ten profiles already.
  bool CreateProfile(std::string_view typedName);
  // The current game's score for PlayerName into the table of Difficulty: its rank 1..10, or 0
  // when it gets no place.
  int InsertHighScore();
  // Reads the screen file and checks that every control the game names is in it; false
  // after showing the reason.
  bool LoadScreens();
  // Every button's click goes to its handler below.
  void BindButtons();

  // Button handlers: a click and the screen's keyboard shortcut run the same routine.
  void MainMenuStartGame(TGuiControl*);
  void MainMenuHighScore(TGuiControl*);
  void MainMenuOptions(TGuiControl*);
  void MainMenuHelp(TGuiControl*);
  void MainMenuExit(TGuiControl*);
  void MainMenuPressHere(TGuiControl*);
  void MainMenuLogo(TGuiControl*);
  void ExitYes(TGuiControl*);
  void ExitNo(TGuiControl*);
  void HelpBack(TGuiControl*);
  void HelpPrevious(TGuiControl*);
  void HelpNext(TGuiControl*);
  void HighScoreBack(TGuiControl*);
  void HighScoreClear(TGuiControl*);
  void HighScoreEasy(TGuiControl*);
  void HighScoreMedium(TGuiControl*);
  void HighScoreHard(TGuiControl*);
  void HighScoreView(TGuiControl*);
  void ClearYes(TGuiControl*);
  void ClearNo(TGuiControl*);
  void ChangeBack(TGuiControl*);
  void ChangeDelete(TGuiControl*);
  void ChangeCreate(TGuiControl*);
  void DeleteNo(TGuiControl*);
  void DeleteYes(TGuiControl*);
  void CreateCreate(TGuiControl*);
  void EnterNameCreate(TGuiControl*);
  void SendScoreYes(TGuiControl*);
  void SendScoreNo(TGuiControl*);
  void OptionsBack(TGuiControl*);
  void OptionsGraphics(TGuiControl*);
  void OptionsSound(TGuiControl*);
  void OptionsControls(TGuiControl*);
  void SoundBack(TGuiControl*);
  void SoundMusicMin(TGuiControl*);
  void SoundMusicMax(TGuiControl*);
  void SoundFxMax(TGuiControl*);
  void SoundFxMin(TGuiControl*);
  void GraphicsBack(TGuiControl*);
  void GraphicsFullScreen(TGuiControl*);
  void GraphicsAntialias(TGuiControl*);
  void ControlsBack(TGuiControl*);
  void ControlsDefault(TGuiControl*);
  void ExitToMenuYes(TGuiControl*);
  void ExitToMenuNo(TGuiControl*);
  void YourScoreNext(TGuiControl*);
  void ChooseDifBack(TGuiControl*);
  void ChooseDifEasy(TGuiControl*);
  void ChooseDifMedium(TGuiControl*);
  void ChooseDifHard(TGuiControl*);
  void StageCompleteNext(TGuiControl*);
  void CountryNext(TGuiControl*);
  void PrehistoryStart(TGuiControl*);
  void PrehistoryNext(TGuiControl*);
  void HowToPlayNext(TGuiControl*);

  // TWindowEvents: the platform's window delivers here.
  void OnKeyDown(uint8_t key, uint8_t shift) override;
  void OnKeyUp(uint8_t key, uint8_t shift) override;
  void OnKeyPress(char ch) override;
  void OnMouseDown(TMouseButton button, uint8_t shift, int x, int y) override;
  void OnMouseUp(TMouseButton button, uint8_t shift, int x, int y) override;
  void OnMouseMove(uint8_t shift, int x, int y) override;
  void OnClick() override;
  void OnDblClick() override;
  // The pad presses and lets go of keys (see PadKey): everything the keyboard works, it works.
  void OnPadButton(TPadButton button, bool down) override;
  bool OnCloseQuery() override;
  void OnClosing() override { FormClose(); }
  void OnEndRequested() override { FormEndRequested(); }
  void OnActivated(bool active) override { AppActivate(active); }
  void OnHidden() override { FormHide(); }
  bool FrameClockEnabled() const override { return Timer.Enabled; }
  int FrameClockMaxFps() const override { return Timer.MaxFPS; }
  void OnFrameTick() override { TimerTimer(); }
  bool IntervalTimerEnabled() const override { return Timer1.Enabled; }
  void OnIntervalTick() override { Timer1Timer(); }

 private:
  using TRoutine = void (TForm1::*)();
  static const std::array<TRoutine, ScreenStateCount> UpdateTable;
  static const std::array<TRoutine, ScreenStateCount> EnterTable;
  static const std::array<TRoutine, ScreenStateCount> LeaveTable;

  // Frame rendering.
  void Render();
  // With PD_REPORT_STATES set, each screen state a frame shows for the first time since the
  // last is written to stderr, so that a script driving the real window can follow it.
  void ReportScreenState();
  const bool ReportStates = std::getenv("PD_REPORT_STATES") != nullptr;
  int ReportedState = -1;
  void MeasureFrameTime();
  void DrawFrameLayers();
  void RenderLevelBehind();  // states 0, 12, 14, 16, 21, 22, 23, 28, 29, 32
  void RenderPlaying();      // states 11, 27
  void RenderLogo();         // state 3
  void RenderExitPromotion();  // state 30
  void RenderMenu();         // every other state
  void DrawMenuBackdrop(int cloudLimit);
  void DrawParticles();
  void FatalRenderError(const std::string& message);
  // A fatal failure: one line on stderr, and the program will end with a failure status.
  void ReportFatal(const std::string& line);

  // Where the main window reaches the sprite engine, level, particles and GUI.
  void PurgeSprites();
  void MoveSprites(float dt);
  void PaintSprites();
  void UpdateParticles(float dt);
  void DrawParticleSystems();
  void CreateParticleManager();
  void FreeParticleManager();
  void GuiProcess();
  void GuiRender();
  void GuiCovers(std::vector<TRect>& out) const;
  std::vector<TRect> BackdropHidden;  // reused every frame
  void CursorAdvance(float dt);
  void CursorPaint();
  void SetCursorVisible(bool visible);
  bool CursorVisible() const;
  void UpdateLevel(float dt);
  void DrawLevel();
  int LevelCloudCount() const;
  // A drifting cloud with image "fly", placed by the cloud itself or at x. False when there is
  // no level to count clouds in.
  bool AddCloud();
  bool AddCloudAt(float x);
  void HideWorldForEndGame();
  void CreateLogoSprite();
  void KillLogoSprite();
  void ApplyLogoAlpha();
  void PrepareLevelStart();
  // False when the level file exists but is damaged (DamagedLevelFile names it).
  bool LoadLevel();
  void AbandonDamagedLevel();
  void ClearLevel();
  // Back at the start with full health, invulnerable for a while; facing the viewer when the
  // level was won while he died.
  void RespawnPlayer();
  bool PlayerDying() const;
  void StartLifeChangeEffect();
  void SaveSettings();
  void LoadSettings();
  bool LoadArchives(std::string& error);
  // Checks the pictures start-up left for later, a few each frame while the logo shows and all
  // at once anywhere else, keeping none but the main menu's; false when one cannot be read (the
  // start has then failed).
  bool CheckPicturesAhead();
  // In play the menus' pictures and a backdrop the level no longer shows are let go: they are
  // read again when they are next drawn.
  void ReleaseMenuPictures(const TImage* lastBackdrop);
  // A start that cannot go on: says why on stderr and in a message box, and ends the game.
  void FailStart(const std::string& why);
  void ResetHighScores();
  void ShowHighScoreTable();
  void UpdateScoreCountUp();
  // The send-score answers' shared steps; the online one also sends the score.
  void AnswerSendScore(bool online);
  // The name screens: the create button follows the typed name; only Enter confirms, Space
  // types a space.
  void UpdateNameScreen(std::string_view edit, std::string_view button, void (TForm1::*create)(TGuiControl*));
  // The profile list's selection, -1 when it shows none.
  int SelectedProfileRow();
  void ApplyHelloLabel();
  void DrawShareScreen(float dt);
  void ShareScreenClick();
  void OpenLinkFile();
  void PollOnlineScore();
  void DrawOnlineStatus();
  void StartCompanionProgram();

  // Shared shapes of the state routines.
  void GuiEnter(uint8_t n, std::string_view screen);
  bool Released(uint8_t key) const { return KeyReleased[key] != 0; }
  bool ReleasedYes() const { return Released(13) || Released(32); }
  // A release the exit question takes: of a key pressed while it is shown.
  bool QuestionReleased(uint8_t key) const { return Released(key) && !HeldBeforeQuestion[key]; }
  void ButtonAction(uint8_t target);

  // State routines, by state number.
  void Enter0(); void Update0(); void Leave0();
  void Enter1(); void Update1(); void Leave1();
  void Enter3(); void Update3(); void Leave3();
  void Enter4(); void Update4(); void Leave4();
  void Enter5(); void Update5(); void Leave5();
  void Enter6(); void Update6(); void Leave6();
  void Enter7(); void Update7(); void Leave7();
  void Enter8(); void Update8(); void Leave8();
  void Enter9(); void Update9(); void Leave9();
  void Enter11(); void Update11(); void Leave11();
  void Enter12(); void Update12(); void Leave12();
  void Enter13(); void Update13(); void Leave13();
  void Enter14(); void Update14(); void Leave14();
  void Enter16(); void Update16(); void Leave16();
  void Enter17(); void Update17(); void Leave17();
  void Enter18(); void Update18(); void Leave18();
  void Enter19(); void Update19(); void Leave19();
  void Enter21(); void Update21(); void Leave21();
  void Enter22(); void Update22(); void Leave22();
  void Enter23(); void Update23(); void Leave23();
  void Enter24(); void Update24(); void Leave24();
  void Enter25(); void Update25(); void Leave25();
  void Enter26(); void Update26(); void Leave26();
  void Enter27(); void Update27();
  void Enter28(); void Update28();
  void Enter29(); void Update29(); void Leave29();
  void Enter30(); void Update30();
  void Enter31(); void Update31(); void Leave31();
  void Enter32(); void Update32(); void Leave32();
  void StoryNextPage();
  void StoryStart();
  void NewGame();
  void PickDifficulty(uint8_t difficulty);
  void BindClick(std::string_view name, void (TForm1::*handler)(TGuiControl*));
  // Arrow keys pick a button of the shown screen, Enter or Space presses it: the same
  // routine as its click. For the screens where Enter has no answer of its own.
  void MenuKeys(std::string_view screen);
  void DropKeyButton();
  TGuiControl* KeyButton = nullptr;  // the button the arrow keys picked, drawn as under the mouse
  // The volume buttons' shared step: +25 or -25 within 0..250, the buttons and gauges follow.
  static constexpr int VolumeStep = 25, VolumeMax = 250;
  void StepVolume(int& volume, int step);
  // The options screens' controls (options_links.cpp).
  void ShowVolumes();          // the gauges and step buttons from the two volumes
  void ShowDisplayToggles();   // the two toggles' looks from FullScreen and Antialias
  void ShowKeyBindings();      // "keybox1".."keybox4" from KeyCodes
  void StoreKeyBindings();     // KeyCodes from "keybox1".."keybox4"
  void RecomputeFreeKeys();    // the free-key sets from the first KeyCount bindings
  // While a box waits for a key, or until the key it captured is let go, the arrows, Enter
  // and Space belong to the boxes, not to the menu's buttons.
  bool KeyCaptureBusy();
  uint8_t CapturedKeyHeld = 0;

  bool Destroyed = false;
};

// The one main window of the running program (null before it is made and after it is gone).
extern TForm1* Form1;

}  // namespace pd
