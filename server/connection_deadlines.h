#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace pd::scores {

// Milliseconds of a steady clock, the one deadlines are kept in.
int64_t SteadyNowMs();

// Ends connections whose client has not delivered a whole request by its deadline. An
// inactivity timeout never fires for a client that trickles a byte now and then; this does.
// A late connection's socket is shut down, and its server then sees the end of the stream
// and closes it as a client that went away.
class TConnectionDeadlines {
 public:
  struct TEntry {
    int Fd = -1;
    std::atomic<int64_t> DeadlineMs{0};  // SteadyNowMs() time; 0: none (the answer is under way)
  };

  explicit TConnectionDeadlines(int checkEveryMs);
  ~TConnectionDeadlines();
  TConnectionDeadlines(const TConnectionDeadlines&) = delete;
  TConnectionDeadlines& operator=(const TConnectionDeadlines&) = delete;

  // An entry is watched from Add until Remove, which must come before its socket is closed.
  void Add(TEntry* entry);
  void Remove(TEntry* entry);

 private:
  void Watch();

  const int checkEveryMs_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unordered_set<TEntry*> entries_;
  std::thread watcher_;
};

}  // namespace pd::scores
