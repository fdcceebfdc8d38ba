// The promotion page's script and the link files: any bytes read or refused, never a crash;
// what is read is within the limits the page relies on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promo/link_rules.h"
#include "promo/share_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  pd::TShareScript script;
  if (pd::ReadShareScript(input, script)) {
    if (script.Buttons.size() > size_t(pd::MaxShareButtons) || script.Countdown < 0 ||
        script.Countdown > pd::MaxCountdownSeconds * 10 || (script.TextColor >> 24) != 0xFF)
      std::abort();
    for (const pd::TScriptButton& b : script.Buttons)
      if (b.Width < 0 || b.Height < 0 || b.Width > pd::ShareButtonTexture || b.Height > pd::ShareButtonTexture)
        std::abort();
    for (const std::string& file : pd::ScriptFiles(script)) pd::IsHarmlessLink(file);
  } else if (!script.Buttons.empty()) {
    std::abort();
  }
  std::string url;
  if (pd::ReadLinkFile(input, url) && !pd::IsWebAddress(url)) std::abort();
  return 0;
}
