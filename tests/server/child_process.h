#pragma once
// Child processes for the tests: a command run to a file, and the real pdscores program on a
// free loopback port.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace pd::scores::test {

namespace fs = std::filesystem;

// Runs argv with stdout to outPath (and stderr to errPath); returns the exit status, or -1.
// Bounded by timeoutSeconds.
inline int RunToFile(const std::vector<std::string>& argv, const fs::path& outPath, int timeoutSeconds,
                     const fs::path& errPath = "/dev/null") {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  for (int i = 0; i < timeoutSeconds * 10; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string FindChromium() {
  for (const char* c : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/bin/google-chrome"})
    if (fs::exists(c)) return c;
  return {};
}

// The pdscores program on a free loopback port, stopped with SIGTERM at the end.
class TRealService {
 public:
  // Serves sqlite:DIR/scores.db with the rate limits off, plus any further options.
  bool Start(const fs::path& dir, std::vector<std::string> extra = {}) {
    const fs::path out = dir / "pdscores.out";
    std::vector<std::string> argv = {PDSCORES_BIN, "--listen", "127.0.0.1:0", "--db",
                                     "sqlite:" + (dir / "scores.db").string(), "--submits-per-minute", "0",
                                     "--versions-per-minute", "0"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, (dir / "pdscores.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return false;
    const std::regex line(R"(listening on https?://127\.0\.0\.1:(\d+))");
    for (int i = 0; i < 100; ++i) {
      std::smatch m;
      const std::string text = ReadFile(out);
      if (std::regex_search(text, m, line)) {
        Port = std::stoi(m[1]);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The exit status after SIGTERM (0 when it stopped cleanly).
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return -1;
  }
  ~TRealService() { Stop(); }

  int Port = -1;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

}  // namespace pd::scores::test
