#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace pd {
namespace {

TEST(FramePacerTest, SleepsTheRemainderOfTheFramePeriod) {
  TFramePacer pacer;
  EXPECT_EQ(pacer.WaitBefore(123, 200), 0u);  // the first tick runs at once
  pacer.Ticked(1000);
  EXPECT_EQ(pacer.WaitBefore(1000, 200), 5000u);
  EXPECT_EQ(pacer.WaitBefore(3000, 200), 3000u);
  EXPECT_EQ(pacer.WaitBefore(6000, 200), 0u);
  EXPECT_EQ(pacer.WaitBefore(60000, 200), 0u);
  EXPECT_EQ(pacer.WaitBefore(3000, 0), 0u);  // no cap
}

}  // namespace
}  // namespace pd
