// The player's score-service.conf and the addresses in it: a file that is not of its form is
// refused whole, and any address the game goes on to use is a strict http(s) base address
// that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web_address.h"
#include "screens/online_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pd::TScoreServiceFile file;
  std::string why;
  const bool ok = pd::ParseScoreServiceFile(text, file, why);
  if (ok != why.empty()) std::abort();

  pd::TScoreServiceSources sources;
  if (ok) sources.File = file;
  sources.EnvAddress = std::string(text.substr(0, 200));
  std::vector<std::string> notes;
  for (int i = 0; i < 2; ++i) {
    const pd::TOnlineSettings settings = pd::ChooseOnlineSettings(sources, notes);
    if (!settings.BaseAddress.empty()) {
      pd::TWebAddress address;
      if (!pd::ParseWebAddress(settings.BaseAddress, address, why)) std::abort();
      if (pd::WebAddressText(address) != settings.BaseAddress) std::abort();
    }
    sources.EnvAddress.reset();  // the second time, the file's address
  }
  return 0;
}
