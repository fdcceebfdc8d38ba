// Where the main window reaches the world: the sprite engine, the cursor and logo sprites, the
// level with its clouds, and the score and lives it keeps in encoded form.
#include <cstdio>

#include "app/content_names.h"
#include "app/language_links.h"
#include "app/main_window.h"
#include "level/score_lives.h"
#include "objects/actor.h"
#include "objects/cloud.h"
#include "objects/cursor.h"
#include "objects/menu_sprite.h"
#include "platform/text_util.h"
#include "screens/languages.h"

namespace pd {
namespace {
constexpr float LogoCenterX = 400, LogoCenterY = 280;
}  // namespace

void TForm1::SetScore(int score) { ScoreText = EncodeNumber(score); }
int TForm1::GetScore() { return DecodeNumber(ScoreText); }
void TForm1::SetLives(int lives) { LivesText = EncodeNumber(lives); }
int TForm1::GetLives() { return DecodeNumber(LivesText); }

void TForm1::PurgeSprites() {
  if (SpriteEngine) SpriteEngine->PurgeKilled();
}

void TForm1::MoveSprites(float dt) {
  if (SpriteEngine) SpriteEngine->MoveAll(dt);
}

void TForm1::PaintSprites() {
  if (SpriteEngine) SpriteEngine->PaintAll();
}

void TForm1::CursorAdvance(float dt) {
  if (Cursor) Cursor->Advance(dt);
}

void TForm1::CursorPaint() {
  if (Cursor) Cursor->Paint();
}

void TForm1::SetCursorVisible(bool visible) {
  if (Cursor) Cursor->Visible = visible;
}

bool TForm1::CursorVisible() const { return Cursor && Cursor->Visible; }

void TForm1::UpdateLevel(float dt) {
  if (Level) Level->UpdateLevel(dt);
}

void TForm1::DrawLevel() {
  if (Level) Level->DrawLevel();
}

int TForm1::LevelCloudCount() const { return Level ? Level->CloudCount : 0; }

bool TForm1::AddCloud() {
  if (!Level) return false;
  Level->AddCloud(MenuCloudImage);
  return true;
}

bool TForm1::AddCloudAt(float x) {
  if (!Level) return false;
  Level->AddCloud(MenuCloudImage).SetX(x);
  return true;
}

// The end-of-game picture replaces the level: clouds go, everything else but the cursor hides.
void TForm1::HideWorldForEndGame() {
  if (!SpriteEngine) return;
  for (int i = SpriteEngine->Count() - 1; i >= 0; --i) {
    TSprite* s = SpriteEngine->Sprite(i);
    if (!s || s == Cursor) continue;
    if (dynamic_cast<TCloud*>(s)) {
      s->Kill();
    } else {
      s->Visible = false;
      s->KeptHidden = true;  // a blinking farmer or bonus must not come back into view
    }
  }
  if (Level) Level->Background = nullptr;
}

void TForm1::CreateLogoSprite() {
  if (!SpriteEngine) return;
  Logo = &SpriteEngine->Create<TMenuSprite>(PictureInLanguage(Images, LogoImage), LogoCenterX, LogoCenterY);
}

void TForm1::KillLogoSprite() {
  if (Logo) Logo->Kill();
  Logo = nullptr;
}

void TForm1::ApplyLogoAlpha() {
  if (Logo) Logo->SetAlpha(LogoAlpha);
}

void TForm1::PrepareLevelStart() {
  if (Level) Level->SlowMonstersTime = Level->FastPlayerTime = Level->NoFireTime = 0;
  Game.PlayerSpeedFactor = 1;
  Game.MonsterSpeedFactor = 1;
}

bool TForm1::LoadLevel() {
  if (!Level) return true;
  const TImage* lastBackdrop = Level->Background;
  const TGameLevel::TLoadResult result = Level->LoadLevel(Game.LevelNumber);
  ReleaseMenuPictures(lastBackdrop);
  if (result != TGameLevel::TLoadResult::Damaged) return true;
  DamagedLevelFile = ResolvePath(TGameLevel::MapFileName(Game.LevelNumber));
  return false;
}

// A damaged level file is not the end of the game: the player is told which file it is and
// goes back to the main menu. Runs at the start of the tick after the level was entered, when
// the states entered on top of it (how to play) are in place to be left.
void TForm1::AbandonDamagedLevel() {
  const std::string file = std::move(DamagedLevelFile);
  DamagedLevelFile.clear();
  const std::string why = Level && !Level->DamageReason.empty() ? " (" + Level->DamageReason + ")" : "";
  std::fprintf(stderr, "plotdefender: %s: the level file is damaged%s; back to the main menu\n", file.c_str(),
               why.c_str());
  Host.ShowMessage(Tr(ApplicationTitle), Tr("Файл уровня поврежден: ") + file, true);
  if (Game.ScreenState != Playing) LeaveState(Game.ScreenState);
  LeaveState(Playing);
  StopSong(TSong::Level);
  StartSong(TSong::Menu);
  SetCursorVisible(true);
  EnterState(MainMenu);
}

void TForm1::ClearLevel() {
  if (Level) Level->ClearLevel();
}

void TForm1::RespawnPlayer() {
  if (!Level || !Level->Actor) return;
  Level->Actor->Respawn();
  Level->Actor->InvulnTime = TActor::InvulnAfterHit;
  if (LevelComplete) Level->Actor->SetState(Front);
}

bool TForm1::PlayerDying() const { return Level && Level->Actor && Level->Actor->State == Dying; }

}  // namespace pd
