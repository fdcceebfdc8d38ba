/*
 * Counts each close request; OnClosing runs once, after OnCloseQuery agrees.
 */
#include "app/test_host.h"

namespace pd::test {

void TTestHost::Close() {
  ++CloseRequests;
  if (Events && !Closed && Events->OnCloseQuery()) {
    Events->OnClosing();
    Closed = true;
  }
}

}  // namespace pd::test
