// TASDb reading an arbitrary file: the table, every record, and the stores' loads of them as
// the game makes them (pictures deferred and then read one by one, fonts all at once).
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/asdb.h"
#include "data/store_loader.h"
#include "platform/recording_canvas.h"

namespace {

// The archive is read from a file, as the game reads it: a file in memory, so that each input
// costs no disk writes (a file on disk, truncated and rewritten for every input, held the
// fuzzer to a few hundred inputs a second). One file per fuzzing process.
struct TScratchFile {
  int Fd = memfd_create("asdb_fuzz", 0);
  std::string Path = "/proc/self/fd/" + std::to_string(Fd);
  ~TScratchFile() { close(Fd); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TScratchFile scratch;
  if (scratch.Fd < 0 || ftruncate(scratch.Fd, 0) != 0) return 0;
  if (size > 0 && pwrite(scratch.Fd, data, size, 0) != ssize_t(size)) return 0;
  const std::string& path = scratch.Path;

  pd::TASDb archive(path, pd::opReadOnly);
  if (archive.Open()) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < archive.RecordCount() && i < 64; ++i) archive.ReadRecord(archive.RecordName(i), bytes);
  }
  pd::TNullRenderDevice device;
  pd::TImageStore images(&device);
  pd::TFontStore fonts(&device);
  if (pd::DeferImages(archive, images)) {
    // Every picture checked as the logo screen does, then a few read and kept as when shown.
    images.CheckDeferred([] { return true; });
    for (int i = 0; i < archive.RecordCount() && i < 8; ++i) images.Find(archive.RecordName(i));
  }
  pd::LoadFonts(archive, fonts);
  return 0;
}
