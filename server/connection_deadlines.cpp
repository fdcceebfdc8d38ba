#include "connection_deadlines.h"

#include <sys/socket.h>

#include <chrono>

namespace pd::scores {

int64_t SteadyNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TConnectionDeadlines::TConnectionDeadlines(int checkEveryMs)
    : checkEveryMs_(checkEveryMs), watcher_([this] { Watch(); }) {}

TConnectionDeadlines::~TConnectionDeadlines() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  watcher_.join();
}

void TConnectionDeadlines::Add(TEntry* entry) {
  std::lock_guard lock(mutex_);
  entries_.insert(entry);
}

void TConnectionDeadlines::Remove(TEntry* entry) {
  std::lock_guard lock(mutex_);
  entries_.erase(entry);
}

void TConnectionDeadlines::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::milliseconds(checkEveryMs_));
    const int64_t now = SteadyNowMs();
    // Under the lock: Remove comes before the socket is closed, so no descriptor shut down
    // here can have been handed to another connection yet.
    for (TEntry* e : entries_) {
      const int64_t deadline = e->DeadlineMs.load(std::memory_order_relaxed);
      if (deadline != 0 && now >= deadline) {
        shutdown(e->Fd, SHUT_RDWR);
        e->DeadlineMs.store(0, std::memory_order_relaxed);
      }
    }
  }
}

}  // namespace pd::scores
