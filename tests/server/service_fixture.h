#pragma once
// A pdscores service on a free loopback port, in this process, with clocks the test turns, on
// a fresh SQLite file or a cleared PostgreSQL database (PDSCORES_TEST_PG, set by
// with_postgres.sh).
#include "game_client.h"
#include "http_frontend.h"
#include "score_service.h"
#include "score_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

namespace pd::scores::test {

// The address of a cleared PostgreSQL database, or empty when none is available.
std::string ClearedPostgres();

class TServiceUnderTest {
 public:
  // kind: "sqlite" or "postgresql"; false (and nothing started) when that store is missing.
  bool Start(const std::string& kind, TServiceConfig config = {});
  // Another instance on a database that is already there (nothing cleared).
  void StartOn(const std::string& url, TServiceConfig config);
  void Stop();
  ~TServiceUnderTest();

  std::string Url;
  std::unique_ptr<TScoreStore> Store;
  std::unique_ptr<TScoreService> Service;
  std::unique_ptr<THttpFrontend> Http;
  std::thread Runner;
  int Port = -1;
  std::atomic<int64_t> WallSeconds{1'800'000'000};
  std::atomic<int64_t> SteadyMs{1'000'000};
  std::filesystem::path Dir;
};

}  // namespace pd::scores::test
