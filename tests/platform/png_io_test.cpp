// The PNG reader takes pictures from outside the game (the promotion page's): whatever a file
// claims or holds, it reads the picture or says why not, and never takes memory for more than
// the game can draw.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/archive_bytes.h"
#include "platform/png_io.h"

namespace pd {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// A well-formed PNG header claiming width x height RGBA pixels, followed by the deflated bytes
// of one empty row: a few dozen bytes that ask for gigabytes.
std::vector<uint8_t> ClaimingPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, width);
  Put32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  const uint8_t row[1] = {0};
  uLongf packedSize = compressBound(sizeof row);
  std::vector<uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, row, sizeof row);
  packed.resize(packedSize);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> WrittenPng(const test::TTempDir& dir, int width, int height) {
  std::vector<uint32_t> argb(size_t(width) * size_t(height));
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  const std::string path = dir.File("written.png");
  EXPECT_TRUE(WritePng(path, width, height, argb));
  return FileBytes(path);
}

TEST(PngReader, RefusesWhatItCannotReadFromFilesAndMemoryAlike) {
  test::TTempDir dir;
  const std::vector<uint8_t> good = WrittenPng(dir, 16, 16);
  ASSERT_GT(good.size(), 60u);
  auto cut = [](std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  };
  struct TCase {
    const char* What;
    std::vector<uint8_t> Bytes;
    const char* Why;  // part of the reason given; null when any reason will do
  };
  const TCase cases[] = {
      {"20000 x 20000 claimed", ClaimingPng(20000, 20000), "20000 x 20000 pixels, more than 8192 a side"},
      {"1000000 x 1000000 claimed", ClaimingPng(1000000, 1000000), "more than 8192 a side"},
      {"a whole picture one pixel too wide", WrittenPng(dir, MaxPngSide + 1, 1), "8193 x 1 pixels"},
      {"a whole picture one pixel too high", WrittenPng(dir, 2, MaxPngSide + 1), "2 x 8193 pixels"},
      {"the largest claim a PNG can make", ClaimingPng(0x7FFFFFFF, 0x7FFFFFFF), nullptr},
      {"8192 a side claimed, one row given", ClaimingPng(8192, 8192), nullptr},
      {"cut inside the signature", cut(good, 5), nullptr},
      {"cut inside the header", cut(good, 20), nullptr},
      {"cut inside the pixels", cut(good, good.size() - 30), nullptr},
      {"empty", {}, nullptr},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir.File("case.png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.Bytes.data()),
                                                std::streamsize(c.Bytes.size()));
    int w = -1, h = -1;
    std::vector<uint32_t> argb(3, 7u);
    std::string why;
    EXPECT_FALSE(ReadPng(path, w, h, argb, &why));
    EXPECT_FALSE(why.empty());
    if (c.Why) {
      EXPECT_NE(why.find(c.Why), std::string::npos) << why;
    }
    EXPECT_EQ(argb, std::vector<uint32_t>(3, 7u));  // a failed read leaves the output alone
    EXPECT_EQ(w, -1);

    why.clear();
    EXPECT_FALSE(DecodePng(c.Bytes.data(), c.Bytes.size(), w, h, argb, &why));
    EXPECT_FALSE(why.empty());
    if (c.Why) {
      EXPECT_NE(why.find(c.Why), std::string::npos) << why;
    }
  }
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  std::string why;
  EXPECT_FALSE(ReadPng(dir.File("missing.png"), w, h, argb, &why));
  EXPECT_FALSE(why.empty());
}

// What the game writes it reads back, up to the largest side it takes.
TEST(PngReader, ReadsPicturesUpToTheLargestSide) {
  test::TTempDir dir;
  const std::pair<int, int> sizes[] = {{1, 1}, {16, 9}, {MaxPngSide, 2}, {3, MaxPngSide}};
  for (auto [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    std::vector<uint32_t> argb(size_t(width) * size_t(height));
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = uint32_t(i * 2654435761u) | 0xFF000000u;
    const std::string path = dir.File("round.png");
    ASSERT_TRUE(WritePng(path, width, height, argb));
    int w = 0, h = 0;
    std::vector<uint32_t> back;
    ASSERT_TRUE(ReadPng(path, w, h, back));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(back, argb);
    const std::vector<uint8_t> bytes = FileBytes(path);
    std::vector<uint32_t> decoded;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), w, h, decoded));
    EXPECT_EQ(decoded, argb);
  }
}

}  // namespace
}  // namespace pd
