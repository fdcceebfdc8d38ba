/*
 * Tests a writer that packs named, typed records and writes an archive that pd::TASDb reads back,
 * together with an on-disk cache of packed records keyed by a settings string and a source time.
 * Records are packed with PackRecord, added to a TArchiveWriter, and either written to a file or
 * produced as bytes. The tests check the round trip, byte-identical output for equal input, the
 * empty archive, refused inputs, and when the cache is rejected.
 */
#include "pdc/archive/archive_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/archive_bytes.h"
#include "data/asdb.h"
#include "pdc/archive/record_cache.h"

namespace pdc {
namespace {

using pd::test::TTempDir;

// Deterministic bytes from index and seed, so each record's content differs and can be compared
// after reading back.
std::vector<uint8_t> Data(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t((i * seed) ^ (i >> 3));
  return v;
}

TArchiveWriter ThreeRecords() {
  TArchiveWriter w;
  std::string error;
  // Records are added in this order, and the reader must return them in the same order.
  for (auto [name, kind, size] : {std::tuple{"logo", 1, 5000}, {"menufont", 3, 1200}, {"life_change.pss", 2, 136}}) {
    TPackedRecord r;
    EXPECT_TRUE(PackRecord(name, kind, Data(size_t(size), uint8_t(kind * 7)), r, error)) << error;
    w.Add(std::move(r));
  }
  return w;
}

TEST(ArchiveWriter, RoundTripThroughTheReader) {
  TTempDir dir;
  std::string error;
  ASSERT_TRUE(ThreeRecords().Write(dir.File("a.vda"), error)) << error;
  pd::TASDb archive(dir.File("a.vda"), pd::opReadOnly);
  ASSERT_TRUE(archive.Open());
  EXPECT_EQ(std::string(archive.Header().Signature.data(), 4), "ASDb");
  ASSERT_EQ(archive.RecordCount(), 3);
  const char* names[] = {"logo", "menufont", "life_change.pss"};
  const int kinds[] = {1, 3, 2};
  const size_t sizes[] = {5000, 1200, 136};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(archive.RecordName(i), names[i]);
    EXPECT_EQ(archive.RecordKind(i), kinds[i]);
    // Each record carries RecordStamp and a Secure value of 0.
    EXPECT_EQ(archive.Record(i)->Stamp, RecordStamp);
    EXPECT_EQ(archive.Record(i)->Secure, 0);
    std::vector<uint8_t> data;
    ASSERT_TRUE(archive.ReadRecord(names[i], data));
    EXPECT_EQ(data, Data(sizes[i], uint8_t(kinds[i] * 7)));
  }
  // After a successful write no temporary file remains beside the archive.
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.vda.tmp")));
}

TEST(ArchiveWriter, SameRecordsSameBytes) {
  std::vector<uint8_t> a, b;
  std::string error;
  ASSERT_TRUE(ThreeRecords().Bytes(a, error));
  ASSERT_TRUE(ThreeRecords().Bytes(b, error));
  EXPECT_EQ(a, b);
}

TEST(ArchiveWriter, EmptyArchiveIsTheTwelveByteHeader) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(TArchiveWriter().Bytes(bytes, error));
  // The whole output is 12 bytes: the signature followed by two little-endian 32-bit values, zero
  // and twelve.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'A', 'S', 'D', 'b', 0, 0, 0, 0, 12, 0, 0, 0}));
}

TEST(ArchiveWriter, RefusesWhatCannotBeRead) {
  TPackedRecord r;
  std::string error;
  EXPECT_FALSE(PackRecord("empty", 1, {}, r, error));  // a record of size 0 never reads back
  // An empty name, a 256-character name and kind 70000 are all refused at packing time.
  EXPECT_FALSE(PackRecord("", 1, {1}, r, error));
  EXPECT_FALSE(PackRecord(std::string(256, 'n'), 1, {1}, r, error));
  EXPECT_FALSE(PackRecord("kind", 70000, {1}, r, error));
}

TEST(RecordCache, KeepsARecordUntilItsKeyOrSourcesChange) {
  TTempDir dir;
  TPackedRecord r, back;
  std::string error;
  ASSERT_TRUE(PackRecord("bg", 1, Data(3000, 3), r, error));
  ASSERT_TRUE(SaveCachedRecord(dir.File("bg.rec"), "image 1", r, error));
  ASSERT_TRUE(LoadCachedRecord(dir.File("bg.rec"), "image 1", 0, back));
  EXPECT_EQ(back.Name, "bg");
  EXPECT_EQ(back.Kind, 1);
  EXPECT_EQ(back.OrigSize, 3000u);
  EXPECT_EQ(back.Checksum, r.Checksum);
  EXPECT_EQ(back.Packed, r.Packed);
  EXPECT_FALSE(LoadCachedRecord(dir.File("bg.rec"), "image 2", 0, back));  // other settings
  // A source time of INT64_MAX counts as newer than the cached file, so the entry is rejected.
  EXPECT_FALSE(LoadCachedRecord(dir.File("bg.rec"), "image 1", INT64_MAX, back));  // newer source
  EXPECT_FALSE(LoadCachedRecord(dir.File("none.rec"), "image 1", 0, back));
  auto bytes = pd::test::ReadFile(dir.File("bg.rec"));
  // Dropping a single byte from the end of the file is enough for the load to fail.
  bytes.resize(bytes.size() - 1);
  pd::test::WriteFile(dir.File("bg.rec"), bytes);
  EXPECT_FALSE(LoadCachedRecord(dir.File("bg.rec"), "image 1", 0, back));  // cut short
}

}  // namespace
}  // namespace pdc
