#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace pd {

// The mixer and the HTTP client are opened late; when one is missing or not the version we
// expect, the game must learn why instead of calling through a null pointer.
TEST(SharedLibraryTest, AMissingLibraryOrSymbolIsReportedAndAFoundOneCalls) {
  TSharedLibrary missing("libplotdefender-no-such-library.so.9");
  EXPECT_FALSE(missing.Loaded());
  EXPECT_NE(missing.Error().find("libplotdefender-no-such-library.so.9"), std::string::npos) << missing.Error();
  decltype(&zlibVersion) version = nullptr;
  EXPECT_FALSE(missing.Bind(version, "zlibVersion"));

  TSharedLibrary zlib("libz.so.1");
  ASSERT_TRUE(zlib.Loaded()) << zlib.Error();
  decltype(&zlibVersion) absent = nullptr;
  EXPECT_FALSE(zlib.Bind(absent, "zlibNoSuchFunction"));
  EXPECT_EQ(absent, nullptr);
  EXPECT_NE(zlib.Error().find("zlibNoSuchFunction"), std::string::npos) << zlib.Error();
  ASSERT_TRUE(zlib.Bind(version, "zlibVersion"));
  EXPECT_STREQ(version(), zlibVersion());
}

}  // namespace pd
