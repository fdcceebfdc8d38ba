// Counts the frames an SDL2 program shows, for bench/desktop_cost.sh, loaded with LD_PRELOAD
// into the game, the bare window and the peers alike, so that all of them are measured the same
// way: every call of the program to SDL_RenderPresent, SDL_UpdateWindowSurface(Rects) or
// SDL_GL_SwapWindow is passed on to SDL and counted. PD_PRESENT_LOG names a file that gets
// "first frame at NS ns" once the first frame has been shown, and then, about every half
// second, "frames N at NS ns" (the count so far and when; CLOCK_REALTIME, as the script's clock).
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int LogFile() {
  static const int fd = [] {
    const char* path = std::getenv("PD_PRESENT_LOG");
    return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }();
  return fd;
}

// The first frame's line stays at the start of the file; the count is rewritten after it.
void Counted() {
  static int64_t frames = 0, lastWrite = 0;
  static off_t countAt = 0;
  const int fd = LogFile();
  ++frames;
  if (fd < 0) return;
  const int64_t now = NowNs();
  char line[96];
  if (frames == 1) {
    const int n = std::snprintf(line, sizeof line, "first frame at %lld ns\n", (long long)now);
    if (n > 0 && pwrite(fd, line, size_t(n), 0) == n) countAt = n;
  }
  if (now - lastWrite < 500000000 && frames > 1) return;
  lastWrite = now;
  // Fixed width, so a shorter line never leaves the end of a longer one behind.
  const int n = std::snprintf(line, sizeof line, "frames %12lld at %20lld ns\n", (long long)frames, (long long)now);
  if (n > 0 && pwrite(fd, line, size_t(n), countAt) != n) return;
}

template <class F>
F Next(F, const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto next = Next(&SDL_RenderPresent, "SDL_RenderPresent");
  next(renderer);
  Counted();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static auto next = Next(&SDL_UpdateWindowSurface, "SDL_UpdateWindowSurface");
  const int result = next(window);
  Counted();
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static auto next = Next(&SDL_UpdateWindowSurfaceRects, "SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  Counted();
  return result;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto next = Next(&SDL_GL_SwapWindow, "SDL_GL_SwapWindow");
  next(window);
  Counted();
}

}  // extern "C"
