// A song source of any bytes, with one include file of the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdc/audio/song.h"
#include "pdc/audio/xm_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto include = [&](const std::string& name, std::string& out) {
    if (name != "drums.inc") return false;
    out = std::string(text);
    return true;
  };
  pdc::TXmModule module;
  std::string error;
  if (pdc::CompileSong(text, include, module, error)) pdc::XmBytes(module);
  return 0;
}
