#include "platform/host.h"

namespace pd {

TLinkOpener& TPlatformHost::Links() {
  static TDesktopLinkOpener desktop;  // stateless, so one serves every host
  return desktop;
}

std::unique_ptr<THttpClient> TPlatformHost::NewHttpClient() { return MakeCurlHttpClient(); }

}  // namespace pd
