/*
 * Runs a scores service inside the test process. Start picks a store: a cleared PostgreSQL
 * database named by PDSCORES_TEST_PG, or a fresh SQLite file in a temporary directory unique to
 * this process and test. StartOn then opens the store, builds the service with clocks read from
 * the fixture's atomics, and serves it over HTTP on a loopback port from a background thread. Stop
 * and the destructor tear all of this down in reverse order.
 */
#include "service_fixture.h"

#include <pqxx/pqxx>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace pd::scores::test {

// An unset or empty variable returns empty, so Start can report that the store is missing.
// Otherwise every table is dropped in one committed transaction.
std::string ClearedPostgres() {
  const char* url = std::getenv("PDSCORES_TEST_PG");
  if (!url || !*url) return {};
  pqxx::connection c(url);
  pqxx::work w(c);
  w.exec("DROP TABLE IF EXISTS scores, nonces, health, rate_buckets, schema_version");
  w.commit();
  return url;
}

bool TServiceUnderTest::Start(const std::string& kind, TServiceConfig config) {
  if (kind == "postgresql") {
    Url = ClearedPostgres();
    if (Url.empty()) return false;
  } else {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain '/', which would otherwise nest the path.
    std::replace(test.begin(), test.end(), '/', '_');
    Dir = std::filesystem::temp_directory_path() /
          ("pdscores-test-" + std::to_string(getpid()) + "-" + test);
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    Url = "sqlite:" + (Dir / "scores.db").string();
  }
  StartOn(Url, config);
  return true;
}

void TServiceUnderTest::StartOn(const std::string& url, TServiceConfig config) {
  Url = url;
  Store = OpenStore(Url);
  // The clock callbacks read the atomics on every call, so a test moves time by storing into
  // WallSeconds or SteadyMs.
  Service = std::make_unique<TScoreService>(
      *Store, config, [this] { return WallSeconds.load(); }, [this] { return SteadyMs.load(); },
      [](std::string_view) {});
  THttpOptions http;
  http.Host = "127.0.0.1";
  // With port 0 the OS picks a free port, which Bind returns.
  http.Port = 0;
  http.Threads = 4;
  Http = std::make_unique<THttpFrontend>(*Service, http);
  std::string error;
  Port = Http->Bind(error);
  if (Port < 0) throw std::runtime_error(error);
  Runner = std::thread([this] { Http->Run(); });
  // Stop() before the server runs would be lost: wait (bounded) until it accepts.
  for (int i = 0; i < 500 && !Http->IsRunning(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void TServiceUnderTest::Stop() {
  if (Http) Http->Stop();
  if (Runner.joinable()) Runner.join();
  // The frontend holds the service and the service holds the store, so they are released in that
  // order.
  Http.reset();
  Service.reset();
  Store.reset();
}

TServiceUnderTest::~TServiceUnderTest() {
  Stop();
  if (!Dir.empty()) std::filesystem::remove_all(Dir);
}

}  // namespace pd::scores::test
