#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/asdb.h"
#include "data/font_payload.h"
#include "platform/font_store.h"
#include "platform/image_store.h"

namespace pd {

// The records of one kind of an archive, decoded: State[i] says whether record i could not be
// read (0), is not a valid payload (1) or was decoded into Pixels[i] (2).
template <class TPixels>
struct TDecodedRecords {
  std::vector<std::string> Names;
  std::vector<TPixels> Pixels;
  std::vector<uint8_t> State;
};
using TDecodedFonts = TDecodedRecords<TFontPixels>;

// The fonts of archives read and decoded on a thread of their own from construction on, so that
// the work overlaps the window's creation. LoadFonts takes an archive's fonts from it when they
// were read from the very version of the file it has opened, and reads the file itself otherwise.
class TFontPrefetch {
 public:
  explicit TFontPrefetch(std::vector<std::string> fileNames);
  ~TFontPrefetch();
  TFontPrefetch(const TFontPrefetch&) = delete;
  TFontPrefetch& operator=(const TFontPrefetch&) = delete;

  // Waits until the thread has read every archive it was given.
  void Finish();
  // The fonts of that archive (after Finish), once; null when they were not read or were read
  // from another version of the file than the one the archive's table was read from.
  std::unique_ptr<TDecodedFonts> Take(const TASDb& archive);

 private:
  struct TArchiveFonts {
    std::string FileName;
    TFileIdentity Version;
    std::unique_ptr<TDecodedFonts> Fonts;
  };
  std::vector<TArchiveFonts> Ready;  // written by the thread until it is joined
  std::thread Worker;
};

// Load-all of one archive into a store: every record of the store's kind in table order, named
// by its record name, stopping at the first record that fails to read, decode or become a
// texture (made through the store's render device; a store without one fails). An archive
// with no record of the kind loads nothing and succeeds. A failure says why in error (the
// record and the reason), when error is given.
bool LoadImages(TASDb& archive, TImageStore& images, std::string* error = nullptr);
// With a prefetch, the fonts it decoded from this version of the archive's file are used.
bool LoadFonts(TASDb& archive, TFontStore& fonts, std::string* error = nullptr, TFontPrefetch* prefetch = nullptr);

// The pictures of the archive as deferred entries of the store, read on first use (and checked
// by the store's CheckDeferred): only the archive's table is read now. The archive must outlive the
// store's entries. Fails only when the archive cannot be opened.
bool DeferImages(TASDb& archive, TImageStore& images, std::string* error = nullptr);

}  // namespace pd
