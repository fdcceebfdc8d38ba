// The main window's link to the online score: the sending runs on a worker thread while the
// frame loop goes on, shows that a score is on its way, and tells the player when it failed.
// Every score is kept with the unsent ones before it goes and leaves them only once the service
// has settled it, so a closed window, a network down or a lost reply loses nothing.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/main_window.h"
#include "platform/blend.h"
#include "platform/file_replace.h"
#include "platform/paths.h"
#include "platform/text_util.h"
#include "screens/languages.h"
#include "screens/online_score.h"
#include "screens/score_outbox.h"

namespace pd {
namespace {
constexpr std::string_view SendingText = TrNoop("Отправка результата…");
// The online score's messages, marked here for the catalogue.
static_assert(CantConnectText == TrNoop("Can't connect to server!"));
static_assert(NoScoreServiceText == TrNoop("Сервер рекордов не настроен"));
static_assert(EarlierSentText == TrNoop("Отправлено ожидавших результатов: "));
constexpr uint32_t OnlineNoteMs = 4000;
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

// In the user's data folder, beside score-service.conf; in the game folder only where there is
// no home.
std::string UnsentScoresPath() {
  const std::string folder = UserDataFolder();
  if (folder.empty()) return WritablePath(UnsentScoresFileName);
  return (std::filesystem::path(folder) / UnsentScoresFileName).string();
}

bool SaveUnsentScores(const std::string& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return ReplaceFileContents(path, bytes, error);
}
}  // namespace

void TForm1::LoadUnsentScores() {
  const std::string path = UnsentScoresPath();
  std::vector<TUnsentScore> scores;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::string bytes;
    if (!ReadFileUpTo(path, UnsentScoresFileMaxBytes, bytes) || !ParseUnsentScores(bytes, scores)) {
      scores.clear();
      // Put aside, not deleted: the scores in it may still be read by hand.
      const std::string aside = path + ".bad";
      std::filesystem::rename(path, aside, ec);
      Report(path + " is damaged; " +
             (ec ? "it could not be moved aside (" + ec.message() + ")" : "it is kept as " + aside) +
             " and the game goes on without it");
    }
  }
  if (const size_t dropped = DropStaleUnsentScores(scores, std::time(nullptr)))
    Report(std::to_string(dropped) + " unsent score(s) older than 30 days or beyond the newest " +
           std::to_string(MaxUnsentScores) + " are dropped");
  Outbox = std::make_shared<TScoreOutbox>(
      std::move(scores),
      [path](std::string_view bytes, std::string& error) { return SaveUnsentScores(path, bytes, error); },
      [](const std::string& line) { Report(line); });
}

void TForm1::StartScoreSender(const std::string& freshId) {
  ScoreSender = std::make_unique<TScoreSender>(Host.NewHttpClient(), Game.Online, Outbox, freshId);
}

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
  Host.ShowMessage(Tr(ApplicationTitle), Tr(NoScoreServiceText), false);
  return true;
}

void TForm1::SubmitOnlineScore() {
  SubmitOnlineScore(Game.PlayerName, Game.PlayerCountry, GetScore(), Game.Difficulty);
}

void TForm1::SubmitOnlineScore(const std::string& name, const std::string& country, int score, int difficulty) {
  if (NoScoreService()) return;
  const TUnsentScore unsent{NewSubmissionId(), int64_t(std::time(nullptr)), {name, country, score, difficulty}};
  Outbox->Add(unsent, unsent.QueuedAt);  // kept before it goes
  PollOnlineScore();                      // a run that has just ended reports first
  if (ScoreSender) FreshScoreWaiting = unsent.Id;  // one run at a time: the next one takes it first
  else StartScoreSender(unsent.Id);
}

bool TForm1::OnlineScoreSending() const { return ScoreSender && !ScoreSender->Finished(); }

void TForm1::PollOnlineScore() {
  if (!ScoreSender) return;
  const std::optional<TSendReport> report = ScoreSender->TakeResult();
  if (!report) return;
  ScoreSender.reset();
  if (!report->Why.empty()) Report("a score was not sent: " + report->Why);
  if (report->EarlierSent > 0) {
    OnlineNote = Tr(EarlierSentText) + std::to_string(report->EarlierSent);
    OnlineNoteUntil = Host.TickCount() + OnlineNoteMs;
  }
  if (!FreshScoreWaiting.empty()) {
    const std::string fresh = std::move(FreshScoreWaiting);
    FreshScoreWaiting.clear();
    StartScoreSender(fresh);
  }
  if (report->Fresh == TSubmitResult::NoService)
    Host.ShowMessage(Tr(ApplicationTitle), Tr(NoScoreServiceText), false);
  else if (report->Fresh && *report->Fresh != TSubmitResult::Sent)
    Host.ShowMessage(Tr(ApplicationTitle), Tr(CantConnectText), false);
}

void TForm1::DrawOnlineStatus() {
  const bool sending = OnlineScoreSending();
  if (!sending && OnlineNote.empty()) return;  // the usual frame: nothing to look up
  if (!sending && int32_t(Host.TickCount() - OnlineNoteUntil) >= 0) {
    OnlineNote.clear();
    return;
  }
  TRenderDevice* device = Host.Device();
  const TFont* font = Fonts.Find(SendingFont);
  if (!device || !font) return;
  const std::string text = sending ? Tr(SendingText) : OnlineNote;
  const float w = font->TextWidth(text), h = font->TextHeight(text);
  const float x = 400 - w / 2, y = SendingTextBottom - h;
  TCanvas& canvas = device->Canvas();
  // A dark band keeps the words readable over any screen.
  canvas.FillRect({int(x) - 14, int(y) - 4, int(x + w) + 14, int(y + h) + 4}, TColor4::Solid(0xA0301E10), fxBlend);
  canvas.DrawText(*font, text, x, y, 0xFFFFFFFF, 0xFFFFD27A, fxBlend);
}

}  // namespace pd
