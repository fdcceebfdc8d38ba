#include "data/store_loader.h"

#include <exception>

#include "data/font_payload.h"
#include "data/image_payload.h"
#include "data/parallel_for.h"
#include "platform/text_util.h"

namespace pd {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

enum : uint8_t { Damaged, Invalid, Decoded };

// Every record of one kind, read and decoded on the cores ParallelFor may use here; false when
// the file or its table cannot be read.
template <class TPixels, class FDecode>
bool DecodeKind(TASDb& archive, int kind, FDecode decode, TDecodedRecords<TPixels>& out) {
  out = {};
  std::vector<std::vector<uint8_t>> bytes;
  if (!archive.ReadRecordsOfKind(kind, out.Names, bytes)) return false;
  out.Pixels.resize(out.Names.size());
  out.State.assign(out.Names.size(), Damaged);
  ParallelFor(out.Names.size(), [&](size_t i) {
    if (!bytes[i].empty()) out.State[i] = decode(bytes[i], out.Pixels[i]) ? Decoded : Invalid;
    std::vector<uint8_t>().swap(bytes[i]);  // the unpacked record is not needed past decoding
  });
  return true;
}

bool DecodeFont(const std::vector<uint8_t>& bytes, TFontPixels& pixels) {
  return DecodeFontPayload(bytes.data(), bytes.size(), pixels);
}

// The records of one kind (decoded here unless `ready` has them already); then, in table order
// and on this thread (the render device's), each becomes a texture. The first record that fails
// ends the load there, as a record-by-record load would: the ones before it are in the store.
template <class TPixels, class FDecode, class FAdd>
bool LoadKind(TASDb& archive, TRenderDevice* device, int kind, const char* what, std::string* error,
              FDecode decode, FAdd add, TDecodedRecords<TPixels>* ready = nullptr) try {
  if (!device) return Fail(error, "no render device");
  if (!archive.EnsureOpen()) return Fail(error, "cannot be opened or is not a record archive");
  TDecodedRecords<TPixels> own;
  TDecodedRecords<TPixels>& records = ready ? *ready : own;
  if (!ready && !DecodeKind<TPixels>(archive, kind, decode, own)) return Fail(error, "cannot be read");
  for (size_t i = 0; i < records.Names.size(); ++i) {
    const std::string& name = records.Names[i];
    if (records.State[i] == Damaged) return Fail(error, "record \"" + name + "\" is damaged");
    if (records.State[i] == Invalid) return Fail(error, "record \"" + name + "\" is not a valid " + std::string(what));
    if (!add(name, records.Pixels[i])) return Fail(error, "no texture for " + std::string(what) + " \"" + name + "\"");
  }
  return true;
} catch (const std::exception& e) {
  return Fail(error, std::string(what) + "s cannot be loaded: " + e.what());
}

}  // namespace

namespace {
// A decoded picture becomes the store's image with its texture; its pixels are let go.
bool MakeImage(TRenderDevice& device, TImagePixels& pixels, TImage& image) {
  DescribeImage(pixels, image);
  image.Texture = device.CreateTexture(pixels.Width, pixels.Height, pixels.Argb.data());
  std::vector<uint32_t>().swap(pixels.Argb);
  return image.Texture != 0;
}
}  // namespace

bool LoadImages(TASDb& archive, TImageStore& images, std::string* error) {
  TRenderDevice* device = images.RenderDevice();
  return LoadKind<TImagePixels>(
      archive, device, RecordKindImage, "picture", error,
      [](const std::vector<uint8_t>& b, TImagePixels& p) { return DecodeImagePayload(b.data(), b.size(), p); },
      [&](const std::string& name, TImagePixels& pixels) {
        TImage image;
        image.Name = name;
        if (!MakeImage(*device, pixels, image)) return false;
        images.Add(std::move(image));
        return true;
      });
}

bool DeferImages(TASDb& archive, TImageStore& images, std::string* error, TArchivePrefetch* prefetch) {
  TRenderDevice* device = images.RenderDevice();
  if (!device) return Fail(error, "no render device");
  if (!archive.EnsureOpen()) return Fail(error, "cannot be opened or is not a record archive");
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != RecordKindImage) continue;
    images.AddDeferred(archive.RecordName(i), [&archive, device, prefetch](TImage& image, bool keep, std::string& why) {
      try {
        // Read ahead at start-up (and so already checked): only the texture is left to make.
        std::unique_ptr<TImagePixels> ready = keep && prefetch ? prefetch->TakePicture(archive, image.Name) : nullptr;
        std::vector<uint8_t> bytes;
        TImagePixels pixels;
        const std::string record = "record \"" + image.Name + "\"";
        if (ready) pixels = std::move(*ready);
        else if (!archive.ReadRecord(image.Name, bytes)) why = record + " is damaged";
        else if (!DecodeImagePayload(bytes.data(), bytes.size(), pixels)) why = record + " is not a valid picture";
        else if (!keep) return true;  // only checked: nothing of it is kept
        if (why.empty()) {
          std::vector<uint8_t>().swap(bytes);  // not needed once decoded
          if (!MakeImage(*device, pixels, image)) why = "no texture for picture \"" + image.Name + "\"";
        }
      } catch (const std::exception& e) {
        why = "picture \"" + image.Name + "\" cannot be loaded: " + e.what();
      }
      if (why.empty()) return true;
      why = archive.FileName() + ": " + why;
      return false;
    });
  }
  return true;
}

bool LoadFonts(TASDb& archive, TFontStore& fonts, std::string* error, TArchivePrefetch* prefetch) {
  TRenderDevice* device = fonts.RenderDevice();
  std::unique_ptr<TDecodedFonts> ready = prefetch && device && archive.EnsureOpen() ? prefetch->TakeFonts(archive) : nullptr;
  return LoadKind<TFontPixels>(
      archive, device, RecordKindFont, "font", error, DecodeFont,
      [&](const std::string& name, TFontPixels& pixels) {
        TFont& font = pixels.Font;
        font.Name = name;
        font.Atlas.Name = name;
        font.Atlas.Texture =
            device->CreateTexture(font.Atlas.TextureWidth, font.Atlas.TextureHeight, pixels.Argb.data());
        std::vector<uint32_t>().swap(pixels.Argb);  // the texture has its own copy
        if (font.Atlas.Texture == 0) return false;
        fonts.Add(std::move(font));
        return true;
      },
      ready.get());
}

TArchivePrefetch::TArchivePrefetch(std::vector<std::string> fileNames, std::vector<std::string> pictureNames) {
  Worker = std::thread([this, fileNames = std::move(fileNames), pictureNames = std::move(pictureNames)] {
    const TOneCoreHere oneCore;  // the window's creation needs the other core (and the X server)
    for (const std::string& name : fileNames) {
      try {
        TASDb archive(name, opReadOnly);
        TArchiveReads reads{name, {}, std::make_unique<TDecodedFonts>(), {}};
        if (!archive.EnsureOpen() || !archive.TableVersion(reads.Version) ||
            !DecodeKind<TFontPixels>(archive, RecordKindFont, DecodeFont, *reads.Fonts))
          continue;
        for (const std::string& picture : pictureNames) {
          const int index = archive.FindRecord(picture);
          if (index < 0 || archive.RecordKind(index) != RecordKindImage) continue;
          std::vector<uint8_t> bytes;
          auto pixels = std::make_unique<TImagePixels>();
          if (archive.ReadRecord(picture, bytes) && DecodeImagePayload(bytes.data(), bytes.size(), *pixels))
            reads.Pictures.emplace_back(picture, std::move(pixels));
        }
        // Everything of one archive comes from one version of its file, or none of it is used.
        TFileIdentity after;
        if (archive.TableVersion(after) && after == reads.Version) Ready.push_back(std::move(reads));
      } catch (const std::exception&) {
        // Out of memory: the window reads the archive itself and reports it.
      }
    }
  });
}

TArchivePrefetch::~TArchivePrefetch() { Finish(); }

void TArchivePrefetch::Finish() {
  if (Worker.joinable()) Worker.join();
}

TArchivePrefetch::TArchiveReads* TArchivePrefetch::ReadsOf(const TASDb& archive) {
  Finish();
  TFileIdentity version;
  if (!archive.TableVersion(version)) return nullptr;
  for (TArchiveReads& reads : Ready)
    if (reads.FileName == archive.FileName() && reads.Version == version) return &reads;
  return nullptr;
}

std::unique_ptr<TDecodedFonts> TArchivePrefetch::TakeFonts(const TASDb& archive) {
  TArchiveReads* reads = ReadsOf(archive);
  return reads ? std::move(reads->Fonts) : nullptr;
}

std::unique_ptr<TImagePixels> TArchivePrefetch::TakePicture(const TASDb& archive, std::string_view name) {
  TArchiveReads* reads = ReadsOf(archive);
  if (!reads) return nullptr;
  for (auto& [picture, pixels] : reads->Pictures)
    if (pixels && EqualsIgnoreCase(picture, name)) return std::move(pixels);
  return nullptr;
}

void TArchivePrefetch::Drop() {
  Finish();
  Ready.clear();
}

}  // namespace pd
