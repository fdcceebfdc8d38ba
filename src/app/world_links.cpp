// Where the main window reaches the world: the sprite engine, the cursor and logo sprites, the
// level with its clouds, and the score and lives it keeps in encoded form.
#include "app/main_window.h"
#include "level/score_lives.h"
#include "objects/actor.h"
#include "objects/cloud.h"
#include "objects/cursor.h"
#include "objects/menu_sprite.h"

namespace pd {
namespace {
constexpr std::string_view MenuCloudImage = "fly";
constexpr std::string_view LogoImage = "logo";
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
    if (dynamic_cast<TCloud*>(s)) s->Kill();
    else s->Visible = false;
  }
  if (Level) Level->Background = nullptr;
}

void TForm1::CreateLogoSprite() {
  if (!SpriteEngine) return;
  Logo = &SpriteEngine->Create<TMenuSprite>(LogoImage, LogoCenterX, LogoCenterY);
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

void TForm1::LoadLevel() {
  if (Level) Level->LoadLevel(Game.LevelNumber);
}

void TForm1::ClearLevel() {
  if (Level) Level->ClearLevel();
}

void TForm1::RespawnPlayer() {
  if (!Level || !Level->Actor) return;
  Level->Actor->Respawn();
  Level->Actor->InvulnTime = TActor::InvulnAfterHit;
}

}  // namespace pd
