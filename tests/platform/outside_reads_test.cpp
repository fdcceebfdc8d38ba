// Reading bytes from outside the game: a file is read no further than its limit, and a failure
// in work spread over the cores comes back to the caller instead of ending the program.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/archive_bytes.h"
#include "data/parallel_for.h"
#include "platform/file_replace.h"

namespace pd {
namespace {

TEST(ReadFileUpTo, TakesAFileWithinItsLimitAndNothingLonger) {
  test::TTempDir dir;
  constexpr size_t Limit = 64 * 1024;
  struct TCase {
    const char* What;
    std::string Path;
    size_t Size;  // bytes written there first; npos: leave the path as it is
    bool Read;
  };
  const size_t none = std::string::npos;
  const TCase cases[] = {
      {"empty", dir.File("empty"), 0, true},
      {"short", dir.File("short"), 91, true},
      {"exactly the limit", dir.File("limit"), Limit, true},
      {"one byte more", dir.File("over"), Limit + 1, false},
      {"far more", dir.File("far"), 4 * Limit, false},
      {"missing", dir.File("missing"), none, false},
      {"a folder", dir.Path, none, false},
      {"endless (/dev/zero)", "/dev/zero", none, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::string written;
    if (c.Size != none) {
      for (size_t i = 0; i < c.Size; ++i) written.push_back(char('a' + i % 26));
      std::ofstream(c.Path, std::ios::binary) << written;
    }
    std::string bytes = "old";
    EXPECT_EQ(ReadFileUpTo(c.Path, Limit, bytes), c.Read);
    EXPECT_EQ(bytes, c.Read ? written : std::string());
  }
}

TEST(ParallelFor, AFailureInTheWorkComesBackToTheCaller) {
  for (size_t count : {1u, 2u, 64u, 1000u}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> runs(count);
    EXPECT_THROW(ParallelFor(count,
                             [&](size_t i) {
                               ++runs[i];
                               if (i == count / 2) throw std::runtime_error("out of memory");
                             }),
                 std::runtime_error);
    for (size_t i = 0; i < count; ++i) EXPECT_LE(runs[i].load(), 1) << i;  // none twice
    EXPECT_EQ(runs[count / 2].load(), 1);
  }
  // Without a failure every index is done exactly once.
  std::vector<std::atomic<int>> runs(500);
  ParallelFor(runs.size(), [&](size_t i) { ++runs[i]; });
  for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}

}  // namespace
}  // namespace pd
