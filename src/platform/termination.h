#pragma once

namespace pd {

// A request from the system to end the program (SIGTERM, SIGINT, SIGHUP): not the window's
// close button, so it is never turned into a question. The handlers only set a flag; the
// message loop sees it within one pass and ends the program the orderly way. After the first
// request a second signal of the same kind ends the process at once, as usual.
void InstallTerminationHandlers();
bool TerminationRequested();
// For tests: forget an earlier request.
void ResetTerminationRequest();

}  // namespace pd
