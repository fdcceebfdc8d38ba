#include "platform/termination.h"

#include <csignal>
#include <initializer_list>

namespace pd {
namespace {
volatile std::sig_atomic_t Requested = 0;

extern "C" void OnTerminationSignal(int) { Requested = 1; }
}  // namespace

void InstallTerminationHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // a second signal is not caught: it ends the process
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TerminationRequested() { return Requested != 0; }

void ResetTerminationRequest() { Requested = 0; }

}  // namespace pd
