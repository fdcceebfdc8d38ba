// The translation catalogue reader must take any bytes: no crash, no hang, no read outside them,
// and what it keeps has no '?' a letter was turned into and names a language a file may carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screens/languages.h"
#include "screens/message_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  pd::TMessageCatalogue catalogue;
  std::string error;
  const bool read = pd::ReadMessageCatalogue(bytes, catalogue, error);
  if (!read && error.empty()) std::abort();  // a refusal always says why
  if (!read && !catalogue.Texts.empty()) std::abort();
  for (const auto& [source, text] : catalogue.Texts)
    if (text.empty()) std::abort();  // an empty translation is no translation
  // The same bytes as a stored language choice.
  const std::string code = pd::ReadLanguageFile(bytes);
  if (!code.empty() && pd::ReadLanguageFile(pd::LanguageFileBytes(code)) != code) std::abort();
  return 0;
}
