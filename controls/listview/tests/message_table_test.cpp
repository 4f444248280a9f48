// The message tables of the window hooks and the notification names.
#include "controls/listview/message_table.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Once all 32 slots are used, every add reports Overflow, even for a message already present, and
// the table stays as it was.
TEST(MessageTable, ThirtyThirdMessageOverflowsAndLeavesTheTable) {
  MessageTable table;
  for (std::uint32_t m = 1; m <= 32; ++m) ASSERT_EQ(table.zAddMsg(m), TableChange::Done);
  EXPECT_EQ(table.zAddMsg(32), TableChange::Overflow);  // a full table refuses even a known one
  EXPECT_EQ(table.zAddMsg(33), TableChange::Overflow);
  EXPECT_EQ(table.count(), 32);
  EXPECT_FALSE(table.registers(33));
  EXPECT_TRUE(table.registers(32));
}

TEST(MessageTable, DeletionLeavesVacantSlotThatNextAdditionFills) {
  MessageTable table;
  table.zAddMsg(0x100);
  table.zAddMsg(0x101);
  // A duplicate add does not grow the count. After the delete, 0x2A3 takes the vacant slot, so the
  // count stays 2.
  table.zAddMsg(0x100);  // already there
  EXPECT_EQ(table.count(), 2);
  EXPECT_EQ(table.zDelMsg(0x100), TableChange::Done);
  EXPECT_FALSE(table.registers(0x100));
  EXPECT_EQ(table.zDelMsg(0x100), TableChange::NotFound);
  table.zAddMsg(0x2A3);
  EXPECT_EQ(table.count(), 2);
  EXPECT_TRUE(table.registers(0x2A3));
  // Lower-case input still gives upper-case hex after "&H".
  EXPECT_EQ(notFoundText(0x2a3), "Message &H2A3 not found in table");
}

// ALL_MESSAGES reports a count of -1 and registers any message. Deleting it empties the table to
// 0, which also drops the single 0x4E.
TEST(MessageTable, AllMessagesRegistersEverythingUntilDeleted) {
  MessageTable table;
  table.zAddMsg(ALL_MESSAGES);
  EXPECT_EQ(table.count(), -1);
  EXPECT_TRUE(table.registers(0x4E));
  table.zAddMsg(0x4E);  // a single message keeps "every message"
  EXPECT_TRUE(table.registers(0x7));
  table.zDelMsg(ALL_MESSAGES);
  EXPECT_EQ(table.count(), 0);
  EXPECT_FALSE(table.registers(0x4E));
}

TEST(MessageTable, NotificationNamesAndWordHelpers) {
  // Names come from negative notification codes. Header codes such as -302, and -107, have no
  // name.
  EXPECT_EQ(Msg2String(-101), "LVN_ITEMCHANGED");
  EXPECT_EQ(Msg2String(-2), "NM_CLICK");
  EXPECT_EQ(Msg2String(-157), "LVN_GETINFOTIP");
  EXPECT_EQ(Msg2String(-302), "");  // header notifications have no name
  EXPECT_EQ(Msg2String(-107), "");
  // MakeLong puts its second argument in the high word. LoWord and HiWord of -1 are each 65535.
  EXPECT_EQ(static_cast<std::uint32_t>(MakeLong(0xFFFF, 1)), 0x0001FFFFu);
  EXPECT_EQ(static_cast<std::uint32_t>(MakeLong(0, 0x8000)), 0x80000000u);
  EXPECT_EQ(LoWord(-1), 65535);
  EXPECT_EQ(HiWord(-1), 65535);
  EXPECT_EQ(HiWord(0x12345678), 0x1234);
}

}  // namespace
}  // namespace core
