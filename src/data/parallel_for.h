#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pd {

// At most this many threads for the ParallelFor calls made on this thread; 0 for every core.
// A thread that works beside another that must not wait for a core (the fonts read while the
// window comes up) sets it to 1 through TOneCoreHere.
inline thread_local size_t ParallelForLimit = 0;

class TOneCoreHere {
 public:
  TOneCoreHere() : Before(ParallelForLimit) { ParallelForLimit = 1; }
  ~TOneCoreHere() { ParallelForLimit = Before; }
  TOneCoreHere(const TOneCoreHere&) = delete;
  TOneCoreHere& operator=(const TOneCoreHere&) = delete;

 private:
  size_t Before;
};

// Runs work(0) … work(count - 1) on all cores (the calling thread among them), each index
// exactly once, and returns when every one is done. The work must not touch shared state
// without its own guard. An exception thrown by the work (say, memory running out) stops the
// indices not yet started and is thrown again here once every thread is done; a thread that
// cannot be started leaves its share to the others.
template <class F>
void ParallelFor(size_t count, F&& work) {
  size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
  if (ParallelForLimit > 0) threads = std::min(threads, ParallelForLimit);
  std::atomic<size_t> next{0};
  std::mutex failedGuard;
  std::exception_ptr failed;
  auto run = [&] {
    try {
      for (size_t i = next++; i < count; i = next++) work(i);
    } catch (...) {
      next = count;
      const std::lock_guard<std::mutex> lock(failedGuard);
      if (!failed) failed = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(threads);
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  } catch (...) {
  }
  run();
  for (std::thread& h : helpers) h.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace pd
