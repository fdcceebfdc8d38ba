// The score service's own costs, without the network: reading a submission, drawing the table
// page of a hundred rows, and storing a score in SQLite (the nonce, then the submission).
#include "score_payload.h"
#include "score_store.h"
#include "table_page.h"

#include "screens/text_encoder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace pd::scores;

TScorePayload SamplePayload() {
  TScorePayload p;
  p.Difficulty = 1;
  p.Name = "Yasha the farmer";
  p.Score = 1234567;
  p.Key = 'Q';
  p.Nonce = "00112233445566778899aabbccddeeff";
  p.Country = "Russia";
  return p;
}

void BM_ParseScorePayload(benchmark::State& state) {
  // The payload is built and encoded once, outside the loop, so only ParseScorePayload is timed;
  // `out` is reused on every iteration.
  const std::string inf = pd::EncodeText(BuildPayloadText(SamplePayload()));
  const TLimits limits;
  TScorePayload out;
  for (auto _ : state) benchmark::DoNotOptimize(ParseScorePayload(inf, limits, out));
}
BENCHMARK(BM_ParseScorePayload);

void BM_RenderTablePage100(benchmark::State& state) {
  std::vector<TScoreRow> rows;
  // One hundred rows with descending scores, whose names carry non-ASCII letters and a '<', so the
  // page is drawn from that kind of text.
  for (int i = 0; i < 100; ++i) rows.push_back({i, 1, "Игрок <" + std::to_string(i) + ">", "Россия", 100000 - i, 1800000000});
  for (auto _ : state) benchmark::DoNotOptimize(RenderTablePage(1, rows));
}
BENCHMARK(BM_RenderTablePage100);

void BM_SqliteNonceAndSubmit(benchmark::State& state) {
  // The directory is named by process id, so runs in separate processes each get their own
  // database.
  const auto dir = std::filesystem::temp_directory_path() / ("pdscores-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    auto store = OpenStore("sqlite:" + (dir / "bench.db").string());
    const TScoreRow row{0, 1, "Yasha", "Russia", 4200, 1800000000};
    int64_t n = 0;
    for (auto _ : state) {
      // A counter gives each iteration a fresh nonce, and each SubmitScore uses the nonce just
      // issued; both calls are timed together.
      const std::string nonce = std::to_string(++n);
      store->IssueNonce(nonce, 1800000600);
      benchmark::DoNotOptimize(store->SubmitScore(row, nonce, 1800000000));
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteNonceAndSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
