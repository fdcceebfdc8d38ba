// The real pdscores on a disk that takes no more writes: it keeps serving, /healthz says so,
// and it recovers when the space comes back.
#include "child_process.h"
#include "game_client.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace pd::scores::test {
namespace {

// A file size limit below the database's size fails every write that grows it, as a full disk
// does, whoever runs the test (root included).
bool LimitFileSize(pid_t pid, rlim_t bytes) {
  rlimit now{};
  if (prlimit(pid, RLIMIT_FSIZE, nullptr, &now) != 0) return false;
  now.rlim_cur = std::min(bytes, now.rlim_max);
  return prlimit(pid, RLIMIT_FSIZE, &now, nullptr) == 0;
}

TEST(Health, TheServiceReportsADiskThatTakesNoWritesAndLivesOn) {
  const fs::path dir = fs::temp_directory_path() / ("pdscores-health-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  TRealService service;
  ASSERT_TRUE(service.Start(dir));
  TGameClient game(service.Port);
  ASSERT_EQ(game.Get("/healthz"), std::make_pair(200, std::string("OK")));
  auto p = GoodPayload(1, "Full", 77);
  p.Nonce = game.Nonce();

  ASSERT_TRUE(LimitFileSize(service.Pid(), 1));
  EXPECT_EQ(game.Get("/healthz"), std::make_pair(503, std::string("ERR|database cannot write")));
  EXPECT_EQ(game.Submit(p).first, 500);
  EXPECT_EQ(game.Get("/api/scores?type=1").first, 200);  // reading goes on

  ASSERT_TRUE(LimitFileSize(service.Pid(), RLIM_INFINITY));
  EXPECT_EQ(game.Get("/healthz"), std::make_pair(200, std::string("OK")));
  EXPECT_EQ(game.Submit(p).second, "OK");
  EXPECT_EQ(service.Stop(), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pd::scores::test
