// The main window's link to the online score: the sending runs on a worker thread while the
// frame loop goes on, shows that a score is on its way, and tells the player when it failed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/main_window.h"
#include "platform/blend.h"
#include "platform/file_replace.h"
#include "platform/paths.h"
#include "platform/text_util.h"
#include "screens/online_score.h"

namespace pd {
namespace {
constexpr std::string_view SendingText = "Отправка результата…";
constexpr std::string_view SendingFont = "font_buttons";
constexpr float SendingTextBottom = 590;

// What the game was built with (cmake -DPD_SCORE_SERVICE=URL -DPD_SCORE_KEY=C).
#ifndef PD_SCORE_SERVICE
#define PD_SCORE_SERVICE ""
#endif
#ifndef PD_SCORE_KEY
#define PD_SCORE_KEY "Q"
#endif

void Report(const std::string& line) {
  std::fprintf(stderr, "plotdefender: %s\n", line.c_str());
  std::fflush(stderr);
}

std::optional<std::string> Environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

// The user's score-service.conf: nothing when there is none, and nothing, with one line on
// stderr, when it cannot be read, is too long or is damaged.
std::optional<TScoreServiceFile> ReadScoreServiceFile() {
  const std::string folder = UserDataFolder();
  if (folder.empty()) return std::nullopt;
  const std::string path = (std::filesystem::path(folder) / ScoreServiceFileName).string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::string bytes, why;
  if (!ReadFileUpTo(path, ScoreServiceFileMaxBytes, bytes)) {
    Report(path + " cannot be read or is longer than " + std::to_string(ScoreServiceFileMaxBytes) +
           " bytes; it is ignored");
    return std::nullopt;
  }
  TScoreServiceFile file;
  if (!ParseScoreServiceFile(bytes, file, why)) {
    Report(path + " is damaged (" + why + "); it is ignored");
    return std::nullopt;
  }
  return file;
}
}  // namespace

void TForm1::LoadOnlineSettings() {
  TScoreServiceSources sources;
  sources.EnvAddress = Environment(ScoreServiceVariable);
  sources.EnvKey = Environment(ScoreKeyVariable);
  sources.File = ReadScoreServiceFile();
  sources.BuiltAddress = PD_SCORE_SERVICE;
  sources.BuiltKey = PD_SCORE_KEY[0];
  std::vector<std::string> notes;
  Game.Online = ChooseOnlineSettings(sources, notes);
  for (const std::string& note : notes) Report(note);
}

bool TForm1::NoScoreService() {
  if (!Game.Online.BaseAddress.empty()) return false;
  Host.ShowMessage(L1251(ApplicationTitle), L1251(NoScoreServiceText), false);
  return true;
}

void TForm1::SubmitOnlineScore() {
  SubmitOnlineScore(Game.PlayerName, Game.PlayerCountry, GetScore(), Game.Difficulty);
}

void TForm1::SubmitOnlineScore(const std::string& name, const std::string& country, int score, int difficulty) {
  if (OnlineScoreSending()) return;  // one score at a time; the player sends each game once
  if (NoScoreService()) return;
  ScoreSender = std::make_unique<TScoreSender>(Host.NewHttpClient(), Game.Online,
                                               TScoreEntry{name, country, score, difficulty});
}

bool TForm1::OnlineScoreSending() const { return ScoreSender && !ScoreSender->Finished(); }

void TForm1::PollOnlineScore() {
  if (!ScoreSender) return;
  const std::optional<TSubmitResult> result = ScoreSender->TakeResult();
  if (!result) return;
  ScoreSender.reset();
  if (*result == TSubmitResult::NoService)
    Host.ShowMessage(L1251(ApplicationTitle), L1251(NoScoreServiceText), false);
  else if (*result != TSubmitResult::Sent)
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
