/*
 * Checks TASDb against archives built by test::MakeArchive. A table of crafted cases damages one
 * field each and states whether Open succeeds, how many records the table then holds, and whether
 * ReadRecord returns the first record's plain bytes. Further tests cover case-insensitive lookups,
 * out-of-range indices, the open modes, reloading after the file changes, streaming a record, the
 * file lock, and the size limits of InflateRecord.
 */
#include "data/asdb.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "data/archive_bytes.h"
#include "platform/text_util.h"

namespace pd {
namespace {

using test::Bytes;
using test::TLayout;
using test::TTempDir;
using test::TTestRecord;

// Cycles through the 29-character phrase until n bytes are filled, giving compressible text with a
// known start: Text(3) is "the".
std::vector<uint8_t> Text(size_t n) {
  std::vector<uint8_t> v;
  for (size_t i = 0; v.size() < n; ++i) v.push_back(uint8_t("the farmer waters his garden "[i % 29]));
  return v;
}

// Record 0 is the one every table case reads, looked up as "PARTICLES" so matching must ignore
// case; the sizes 3000, 700 and 136 are checked again by later tests.
std::vector<TTestRecord> ThreeRecords() {
  return {{"particles", 1, Text(3000)}, {"menufont", 3, Text(700)}, {"life_change.pss", 2, Text(136)}};
}

TEST(Md5Digest, KnownVector) {
  std::array<uint8_t, 16> d{};
  // The digest of the three bytes "abc" is compared with its fixed expected value.
  ASSERT_TRUE(Md5Digest(reinterpret_cast<const uint8_t*>("abc"), 3, d));
  const std::array<uint8_t, 16> expected = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                            0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
  EXPECT_EQ(d, expected);
}

// Damage gets the built bytes, their layout and the records, which it may change in order to
// rebuild the archive; a null Damage keeps the valid archive. Count is checked even when Open
// fails, because the table can be loaded before a later check rejects the file.
struct TArchiveCase {
  const char* Name;
  std::function<void(std::vector<uint8_t>&, const TLayout&, std::vector<TTestRecord>&)> Damage;
  bool Opens;
  int Count;       // records in the table after Open
  bool Reads;      // ReadRecord("PARTICLES")
  friend void PrintTo(const TArchiveCase& c, std::ostream* os) { *os << c.Name; }
};

void Patch32(std::vector<uint8_t>& b, size_t at, uint32_t v) { test::PatchLe32(b, at, v); }

// Offsets used by the cases: record count at 4 and table offset at 8; inside a record header,
// plain size at +2, stored size at +6, MD5 at +18 and Secure at +34. A different signature still
// opens. Damage to a record's data, checksum or sizes lets Open succeed but makes the read fail.
const TArchiveCase ArchiveCases[] = {
    {"valid", nullptr, true, 3, true},
    {"other signature, valid table",
     [](auto& b, auto&, auto&) { std::memcpy(b.data(), "XYZW", 4); }, true, 3, true},
    {"header cut short", [](auto& b, auto&, auto&) { b.resize(7); }, false, 0, false},
    {"table cut short", [](auto& b, auto&, auto&) { b.resize(b.size() - 3); }, false, 0, false},
    {"name length beyond the file",
     [](auto& b, const TLayout& l, auto&) { Patch32(b, l.TableOffset, 0xFFFFFFF0u); }, false, 0, false},
    {"record count beyond the file", [](auto& b, auto&, auto&) { Patch32(b, 4, 0x7FFFFFFFu); }, false, 0, false},
    {"table offset beyond the file", [](auto& b, auto&, auto&) { Patch32(b, 8, uint32_t(b.size() + 100)); },
     false, 0, false},
    {"record header cut short",
     [](auto& b, const TLayout& l, auto&) {
       // The last table entry points 10 bytes before the end of the file.
       Patch32(b, b.size() - 4, uint32_t(b.size() - 10));
       (void)l;
     },
     false, 3, false},
    {"data cut short",
     [](auto& b, const TLayout& l, auto&) { Patch32(b, l.RecordOffsets[0] + 6, uint32_t(b.size())); }, true, 3,
     false},
    {"record of size 0",
     [](auto& b, const TLayout&, auto& records) {
       // The zero-size record is built consistently, with empty data and its own MD5, and still
       // must fail to read.
       records[0].Data.clear();
       b = test::MakeArchive(records);
     },
     true, 3, false},
    {"altered data fails inflate or MD5",
     [](auto& b, const TLayout& l, auto&) { b[l.RecordOffsets[0] + RecordHeaderSize + 20] ^= 0x5A; }, true, 3,
     false},
    {"altered checksum",
     [](auto& b, const TLayout& l, auto&) { b[l.RecordOffsets[0] + 18] ^= 1; }, true, 3, false},
    {"size one byte more than the data",
     [](auto& b, const TLayout& l, auto&) { Patch32(b, l.RecordOffsets[0] + 2, 3001); }, true, 3, false},
    {"size one byte less than the data",
     [](auto& b, const TLayout& l, auto&) { Patch32(b, l.RecordOffsets[0] + 2, 2999); }, true, 3, false},
    {"Secure set, data stored plain", [](auto& b, const TLayout& l, auto&) { b[l.RecordOffsets[0] + 34] = 1; },
     true, 3, true},
    {"Secure set, data really enciphered",
     [](auto& b, const TLayout&, auto& records) {
       // 0x0101 sets both bytes of Secure, whereas the plain case above sets only the low byte to
       // 1 and still reads.
       records[0].Secure = 0x0101;
       // The stored bytes are 800 bytes of text XORed with (i*37+11) mod 256, while the header's
       // size and MD5 still describe the original 3000 plain bytes.
       records[0].PackedOverride = Text(800);
       for (size_t i = 0; i < 800; ++i) records[0].PackedOverride[i] ^= uint8_t(i * 37 + 11);
       b = test::MakeArchive(records);
     },
     true, 3, false},
};

class ArchiveTable : public ::testing::TestWithParam<TArchiveCase> {};

TEST_P(ArchiveTable, OpensAndReadsAsExpected) {
  const TArchiveCase& c = GetParam();
  TTempDir dir;
  std::vector<TTestRecord> records = ThreeRecords();
  TLayout layout;
  std::vector<uint8_t> bytes = test::MakeArchive(records, &layout);
  // Damage runs after layout is filled, so patch offsets refer to the undamaged archive; cases
  // that rebuild replace the bytes wholesale and ignore layout.
  if (c.Damage) c.Damage(bytes, layout, records);
  test::WriteFile(dir.File("a.vda"), bytes);

  TASDb archive(dir.File("a.vda"), opReadOnly);
  EXPECT_EQ(archive.Open(), c.Opens);
  EXPECT_EQ(archive.Opened(), c.Opens);
  EXPECT_EQ(archive.RecordCount(), c.Count);
  // The buffer starts non-empty so that a failing read must visibly clear it.
  std::vector<uint8_t> data = {1, 2, 3};
  EXPECT_EQ(archive.ReadRecord("PARTICLES", data), c.Reads);
  // records is the copy a case may have changed, so the expected bytes follow any rebuild.
  if (c.Reads) EXPECT_EQ(data, records[0].Data);
  else EXPECT_TRUE(data.empty());
}

// Test names may hold only letters, digits and underscores, so "header cut short" becomes
// header_cut_short.
INSTANTIATE_TEST_SUITE_P(Crafted, ArchiveTable, ::testing::ValuesIn(ArchiveCases),
                         [](const auto& info) {
                           std::string n = info.param.Name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(ASDb, TableFieldsAndLookups) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(ThreeRecords()));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  ASSERT_TRUE(archive.EnsureOpen());
  EXPECT_EQ(archive.RecordName(1), "menufont");
  EXPECT_EQ(archive.RecordKind(1), 3);
  EXPECT_EQ(archive.Record(2)->OrigSize, 136u);
  EXPECT_EQ(archive.Record(0)->Stamp, 45000.5);
  EXPECT_EQ(archive.Record(0)->InitVector[7], 0x11);
  // The lookup ignores case but needs the whole name, so the prefix "menufon" returns -1.
  EXPECT_EQ(archive.FindRecord("MenuFont"), 1);
  EXPECT_EQ(archive.FindRecord("LIFE_CHANGE.PSS"), 2);
  EXPECT_EQ(archive.FindRecord("menufon"), -1);
  // Indices below 0 and at or beyond the count of 3 all yield the placeholder name, kind 0 and a
  // null record.
  for (int bad : {-1, 3, 1000}) {
    EXPECT_EQ(archive.RecordName(bad), "[invalid-record-#]");
    EXPECT_EQ(archive.RecordKind(bad), 0);
    EXPECT_EQ(archive.Record(bad), nullptr);
  }
  std::vector<uint8_t> data;
  EXPECT_FALSE(archive.ReadRecord("nothing", data));
}

TEST(ASDb, CyrillicNamesMatchIgnoringCase) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive({{L1251("Морковь"), 1, Text(10)}}));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  ASSERT_TRUE(archive.Open());
  // Both names pass through L1251, so the table and the query share one encoding and differ only
  // in letter case.
  EXPECT_EQ(archive.FindRecord(L1251("МОРКОВЬ")), 0);
}

TEST(ASDb, MissingFile) {
  TTempDir dir;
  TASDb archive(dir.File("none.vda"), opReadOnly);
  EXPECT_FALSE(archive.Open());
  EXPECT_FALSE(archive.EnsureOpen());
  std::vector<uint8_t> data;
  EXPECT_FALSE(archive.ReadRecord("x", data));
  // Read-only mode never creates the file, even when Open fails.
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.vda")));
}

TEST(ASDb, UpdateModeCreatesTheEmptyArchive) {
  TTempDir dir;
  TASDb archive(dir.File("data1.vda"), opUpdate);
  ASSERT_TRUE(archive.EnsureOpen());
  // The new file is only the 12-byte header: the signature, a count of 0 and a table offset of 12,
  // which places the empty table right after the header.
  EXPECT_EQ(archive.FileSize(), 12);
  EXPECT_EQ(archive.RecordCount(), 0);
  const std::vector<uint8_t> expected = {'A', 'S', 'D', 'b', 0, 0, 0, 0, 12, 0, 0, 0};
  EXPECT_EQ(test::ReadFile(dir.File("data1.vda")), expected);
  // Opened again, the empty archive reads as an empty table.
  TASDb again(dir.File("data1.vda"), opUpdate);
  EXPECT_TRUE(again.Open());
  EXPECT_EQ(again.RecordCount(), 0);
  EXPECT_EQ(again.FileSize(), 12);
}

TEST(ASDb, UpdateModeReadsAnExistingArchive) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(ThreeRecords()));
  TASDb archive(dir.File("a.vda"), opUpdate);
  ASSERT_TRUE(archive.Open());
  EXPECT_EQ(archive.RecordCount(), 3);
}

TEST(ASDb, OverwriteModeReplacesTheFile) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(ThreeRecords()));
  TASDb archive(dir.File("a.vda"), opOverwrite);
  ASSERT_TRUE(archive.Open());
  // Overwrite mode cuts the three-record file down to the empty 12-byte archive.
  EXPECT_EQ(test::ReadFile(dir.File("a.vda")).size(), 12u);
}

TEST(ASDb, CreatingInAMissingFolderFails) {
  TTempDir dir;
  TASDb archive(dir.File("no/such/folder/data1.vda"), opUpdate);
  // Creating the archive does not make missing parent folders.
  EXPECT_FALSE(archive.Open());
  EXPECT_FALSE(archive.Opened());
}

TEST(ASDb, UnknownModeOpensWithoutTouchingTheFile) {
  TTempDir dir;
  // 7 matches no mode; Open reports success without creating anything.
  TASDb archive(dir.File("none.vda"), static_cast<TOpenModes>(7));
  EXPECT_TRUE(archive.Open());
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.vda")));
}

TEST(ASDb, NewFileNameClosesAndEnsureOpenReopens) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(ThreeRecords()));
  test::WriteFile(dir.File("b.vda"), test::MakeArchive({{"heart", 1, Text(50)}}));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  ASSERT_TRUE(archive.EnsureOpen());
  // Changing the file name closes the archive, and EnsureOpen then loads the new file's table.
  archive.SetFileName(dir.File("b.vda"));
  EXPECT_FALSE(archive.Opened());
  ASSERT_TRUE(archive.EnsureOpen());
  EXPECT_EQ(archive.RecordCount(), 1);
  EXPECT_EQ(archive.RecordName(0), "heart");
}

TEST(ASDb, EveryReadRereadsTheTable) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(ThreeRecords()));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  ASSERT_TRUE(archive.Open());
  auto records = ThreeRecords();
  records.push_back({"fly", 1, Text(99)});
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(records));
  // FindRecord searches only the table already loaded, so the added record stays unseen until a
  // read reloads it.
  EXPECT_EQ(archive.FindRecord("fly"), -1);
  std::vector<uint8_t> data;
  ASSERT_TRUE(archive.ReadRecord("fly", data));  // the read refreshed the table first
  EXPECT_EQ(archive.RecordCount(), 4);
  EXPECT_EQ(data.size(), 99u);
}

TEST(ASDb, AFileReplacedByOneOfTheSameSizeIsReadAnew) {
  // The table is kept between reads while the file stays the same one: a new file renamed over
  // it (as the content compiler and the game write archives) must still be seen.
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive({{"fly", 1, Text(99)}}));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  ASSERT_TRUE(archive.Open());
  std::vector<uint8_t> data;
  ASSERT_TRUE(archive.ReadRecord("fly", data));
  const auto replacement = test::MakeArchive({{"bee", 1, Text(99)}});
  // The names have equal length and the data equal size, so both files have the same size and size
  // alone cannot reveal the swap.
  ASSERT_EQ(replacement.size(), test::ReadFile(dir.File("a.vda")).size());
  test::WriteFile(dir.File("b.vda"), replacement);
  ASSERT_EQ(std::rename(dir.File("b.vda").c_str(), dir.File("a.vda").c_str()), 0);
  // The old name is gone after the rename, which shows the table was reloaded from the new file.
  EXPECT_FALSE(archive.ReadRecord("fly", data));
  ASSERT_TRUE(archive.ReadRecord("bee", data));
  EXPECT_EQ(data.size(), 99u);
}

TEST(ASDb, ReadToStreamWritesAtThePosition) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(ThreeRecords()));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  std::stringstream stream;
  stream << "head:";
  // The record is written at the current put position, after the five bytes of "head:".
  ASSERT_TRUE(archive.ReadToStream("life_change.pss", stream));
  EXPECT_EQ(stream.str().size(), 5u + 136u);
  EXPECT_EQ(stream.str().substr(0, 8), "head:the");
  EXPECT_FALSE(archive.ReadToStream("missing", stream));
  EXPECT_EQ(stream.str().size(), 5u + 136u);  // nothing written on failure
}

TEST(ASDb, AWriterHoldingTheFileKeepsReadersOut) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(ThreeRecords()));
  int fd = ::open(dir.File("a.vda").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // An exclusive flock on another descriptor plays the writer; the read-only Open fails while it
  // is held and succeeds once it is released.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  TASDb archive(dir.File("a.vda"), opReadOnly);
  EXPECT_FALSE(archive.Open());
  flock(fd, LOCK_UN);
  ::close(fd);
  EXPECT_TRUE(archive.Open());
  // Readers do not keep each other out.
  TASDb second(dir.File("a.vda"), opReadOnly);
  EXPECT_TRUE(second.Open());
}

TEST(InflateRecord, StopsAtTheExpectedSize) {
  const std::vector<uint8_t> plain(100000, 'x');
  const std::vector<uint8_t> packed = test::Compress(plain);
  std::vector<uint8_t> out;
  // With the right expected size, the whole 100000 bytes come out of the small stream.
  EXPECT_TRUE(InflateRecord(packed.data(), packed.size(), 100000, out));
  EXPECT_EQ(out.size(), 100000u);
  // A record claiming less than the stream holds stops one byte past its size.
  EXPECT_FALSE(InflateRecord(packed.data(), packed.size(), 10, out));
  EXPECT_LE(out.size(), 11u);
  EXPECT_FALSE(InflateRecord(packed.data(), packed.size() - 4, 100000, out));  // Adler-32 missing
  // An empty input fails rather than yielding empty output.
  EXPECT_FALSE(InflateRecord(packed.data(), 0, 100000, out));
}

}  // namespace
}  // namespace pd
