#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "data/asdb.h"
#include "data/font_payload.h"
#include "data/image_payload.h"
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

// The fonts of archives, and a few pictures of them named in advance, read and decoded on a
// thread of their own from construction on, so that the work overlaps the window's creation.
// LoadFonts and the pictures of DeferImages take them from it when they were read from the very
// version of the file whose table the archive has read; otherwise they read the file themselves.
class TArchivePrefetch {
 public:
  explicit TArchivePrefetch(std::vector<std::string> fileNames, std::vector<std::string> pictureNames = {});
  ~TArchivePrefetch();
  TArchivePrefetch(const TArchivePrefetch&) = delete;
  TArchivePrefetch& operator=(const TArchivePrefetch&) = delete;

  // Waits until the thread has read every archive it was given.
  void Finish();
  // The fonts of that archive (after Finish), once; null when they were not read or were read
  // from another version of the file.
  std::unique_ptr<TDecodedFonts> TakeFonts(const TASDb& archive);
  // The picture of that name (letter case ignored) of that archive, likewise.
  std::unique_ptr<TImagePixels> TakePicture(const TASDb& archive, std::string_view name);
  // Lets go of whatever was not taken (after Finish); nothing is taken from then on.
  void Drop();

 private:
  struct TArchiveReads {
    std::string FileName;
    TFileIdentity Version;
    std::unique_ptr<TDecodedFonts> Fonts;
    std::vector<std::pair<std::string, std::unique_ptr<TImagePixels>>> Pictures;
  };
  TArchiveReads* ReadsOf(const TASDb& archive);

  std::vector<TArchiveReads> Ready;  // written by the thread until it is joined
  std::thread Worker;
};

// Load-all of one archive into a store: every record of the store's kind in table order, named
// by its record name, stopping at the first record that fails to read, decode or become a
// texture (made through the store's render device; a store without one fails). An archive
// with no record of the kind loads nothing and succeeds. A failure says why in error (the
// record and the reason), when error is given.
bool LoadImages(TASDb& archive, TImageStore& images, std::string* error = nullptr);
// With a prefetch, the fonts it decoded from this version of the archive's file are used.
bool LoadFonts(TASDb& archive, TFontStore& fonts, std::string* error = nullptr, TArchivePrefetch* prefetch = nullptr);

// The pictures of the archive as deferred entries of the store, read on first use (and checked
// by the store's CheckDeferred): only the archive's table is read now. The archive must outlive the
// store's entries, and the prefetch, when given, too: a picture it decoded from this version of the
// archive's file is taken from it when first read. Fails only when the archive cannot be opened.
bool DeferImages(TASDb& archive, TImageStore& images, std::string* error = nullptr,
                 TArchivePrefetch* prefetch = nullptr);

}  // namespace pd
