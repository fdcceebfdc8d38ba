#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "platform/render_device.h"

namespace pd {

// The named image store. Names are found ignoring letter case; indices follow load order.
class TImageStore {
 public:
  explicit TImageStore(TRenderDevice* device = nullptr) : Device(device) {}
  ~TImageStore() { Clear(); }
  TImageStore(const TImageStore&) = delete;
  TImageStore& operator=(const TImageStore&) = delete;

  void SetDevice(TRenderDevice* device) { Device = device; }
  TRenderDevice* RenderDevice() const { return Device; }
  int Count() const { return int(Items.size()); }
  int IndexOf(std::string_view name) const;
  const TImage* Find(std::string_view name) const;
  const TImage* At(int index) const;
  // The image of that name; raises TGameError when the store has none.
  const TImage& Get(std::string_view name) const;
  const TImage& Add(TImage image);

  // A picture read when it is first asked for, so start-up does not wait for pictures the
  // first screens never show and memory holds only the pictures in use. `load` fills in
  // everything but the name, or says why it cannot; with `keep` false it only checks that the
  // picture can be read and keeps nothing of it. Finding, getting or indexing a deferred
  // picture reads it there and then; one that cannot be read is not found (Get raises
  // TGameError with the reason).
  using TImageLoader = std::function<bool(TImage& image, bool keep, std::string& error)>;
  void AddDeferred(std::string name, TImageLoader load);
  // Deferred pictures not yet checked or read.
  int UncheckedCount() const;
  // Whether a picture could not be read where it was first asked for.
  bool Unreadable() const;
  // Whether a picture's texture is made now (pictures added whole always are).
  bool Held(std::string_view name) const;
  // Checks unchecked pictures in load order while `more` says so (asked before each one),
  // keeping none of them: a damaged picture is found early, not when a later screen first
  // shows it. False with the reason when one cannot be read, or one could not be read where it
  // was asked for, so the caller can stop the game honestly; that picture stays unreadable.
  bool CheckDeferred(const std::function<bool()>& more, std::string* error = nullptr);
  // Lets go of a deferred picture's texture (its description stays); it is read again when it
  // is next found, got or indexed. Holders of its TImage look it up again before drawing it.
  void Release(std::string_view name);

  // Releases every texture.
  void Clear();

 private:
  struct TEntry {
    std::unique_ptr<TImage> Image;  // stable address for holders of a TImage&
    TImageLoader Load;              // deferred pictures: reads it, again after a Release
    bool Held = true;               // its texture is made
    bool Checked = false;           // read or checked once
    std::string Error;              // why it could not be read, once it was tried
  };
  // Reads a deferred picture that is not held; false when it cannot be read.
  bool Ready(size_t index) const;

  TRenderDevice* Device;
  mutable std::vector<TEntry> Items;
};

}  // namespace pd
