// TASDb reading an arbitrary file: the table, every record, and the stores' loads of them.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/asdb.h"
#include "data/store_loader.h"
#include "platform/recording_canvas.h"

namespace {

// The archive is read from a file, as the game reads it; one file per fuzzing process.
struct TScratchFile {
  std::string Path = "/tmp/asdb_fuzz_" + std::to_string(getpid()) + ".vda";
  ~TScratchFile() { std::remove(Path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TScratchFile scratch;
  const std::string& path = scratch.Path;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  pd::TASDb archive(path, pd::opReadOnly);
  if (archive.Open()) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < archive.RecordCount() && i < 64; ++i) archive.ReadRecord(archive.RecordName(i), bytes);
  }
  pd::TNullRenderDevice device;
  pd::TImageStore images(&device);
  pd::TFontStore fonts(&device);
  pd::LoadImages(archive, images);
  pd::LoadFonts(archive, fonts);
  return 0;
}
