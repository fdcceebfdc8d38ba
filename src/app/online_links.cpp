// The main window's link to the online score: the sending runs on a worker thread while the
// frame loop goes on, shows that a score is on its way, and tells the player when it failed.
#include "app/main_window.h"
#include "platform/blend.h"
#include "platform/text_util.h"
#include "screens/online_score.h"

namespace pd {
namespace {
constexpr std::string_view SendingText = "Отправка результата…";
constexpr std::string_view SendingFont = "font_buttons";
constexpr float SendingTextBottom = 590;
}  // namespace

void TForm1::SubmitOnlineScore() {
  SubmitOnlineScore(Game.PlayerName, Game.PlayerCountry, GetScore(), Game.Difficulty);
}

void TForm1::SubmitOnlineScore(const std::string& name, const std::string& country, int score, int difficulty) {
  if (OnlineScoreSending()) return;  // one score at a time; the player sends each game once
  ScoreSender = std::make_unique<TScoreSender>(Host.NewHttpClient(), Game.Online,
                                               TScoreEntry{name, country, score, difficulty});
}

bool TForm1::OnlineScoreSending() const { return ScoreSender && !ScoreSender->Finished(); }

void TForm1::PollOnlineScore() {
  if (!ScoreSender) return;
  const std::optional<TSubmitResult> result = ScoreSender->TakeResult();
  if (!result) return;
  ScoreSender.reset();
  if (*result != TSubmitResult::Sent)
    Host.ShowMessage(L1251(ApplicationTitle), std::string(CantConnectText), false);
}

void TForm1::DrawOnlineStatus() {
  if (!OnlineScoreSending()) return;  // the usual frame: nothing to look up
  TRenderDevice* device = Host.Device();
  const TFont* font = Fonts.Find(SendingFont);
  if (!device || !font) return;
  static const std::string text = L1251(SendingText);
  const float w = font->TextWidth(text), h = font->TextHeight(text);
  const float x = 400 - w / 2, y = SendingTextBottom - h;
  TCanvas& canvas = device->Canvas();
  // A dark band keeps the words readable over any screen.
  canvas.FillRect({int(x) - 14, int(y) - 4, int(x + w) + 14, int(y + h) + 4}, TColor4::Solid(0xA0301E10), fxBlend);
  canvas.DrawText(*font, text, x, y, 0xFFFFFFFF, 0xFFFFD27A, fxBlend);
}

}  // namespace pd
