// Start-up cost of the record archives: the loads DeviceInitialize makes, on the compiled game
// folder, and the read path alone on one large record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/asdb.h"
#include "data/store_loader.h"
#include "platform/recording_canvas.h"

namespace {

const std::string GameDir = PD_GAME_DIR;

// All six loads of start-up (images, then fonts, of each archive), into fresh stores.
void BM_LoadAllArchives(benchmark::State& state) {
  const std::string names[] = {GameDir + "/Data/data.vda", GameDir + "/Data/gdata.vda"};
  for (const std::string& n : names)
    if (!std::filesystem::exists(n)) {
      state.SkipWithError("compile the game data first (cmake --build build)");
      return;
    }
  int64_t records = 0, inflated = 0;
  for (auto _ : state) {
    pd::TNullRenderDevice device;
    pd::TImageStore images(&device);
    pd::TFontStore fonts(&device);
    for (const std::string& n : names) {
      pd::TASDb archive(n, pd::opReadOnly);
      if (!pd::LoadImages(archive, images) || !pd::LoadFonts(archive, fonts)) {
        state.SkipWithError("an archive does not load");
        return;
      }
      for (int i = 0; i < archive.RecordCount(); ++i) {
        const int kind = archive.RecordKind(i);
        if (kind != pd::RecordKindImage && kind != pd::RecordKindFont) continue;
        ++records;
        inflated += archive.Record(i)->OrigSize;
      }
    }
  }
  state.SetItemsProcessed(records);  // records per second
  state.SetBytesProcessed(inflated);  // inflated bytes per second
}
BENCHMARK(BM_LoadAllArchives)->Unit(benchmark::kMillisecond);

// The read path alone (table re-read, inflate, MD5) on the largest picture.
void BM_ReadLargestRecord(benchmark::State& state) {
  pd::TASDb archive(GameDir + "/Data/data.vda", pd::opReadOnly);
  if (!archive.Open() || archive.RecordCount() == 0) {
    state.SkipWithError("compile the game data first (cmake --build build)");
    return;
  }
  int largest = 0;
  for (int i = 1; i < archive.RecordCount(); ++i)
    if (archive.Record(i)->OrigSize > archive.Record(largest)->OrigSize) largest = i;
  const std::string name = archive.RecordName(largest);
  const int64_t size = archive.Record(largest)->OrigSize;
  std::vector<uint8_t> data;
  for (auto _ : state) {
    if (!archive.ReadRecord(name, data)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(data.data());
  }
  state.SetLabel(name);
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_ReadLargestRecord)->Unit(benchmark::kMillisecond);

}  // namespace
