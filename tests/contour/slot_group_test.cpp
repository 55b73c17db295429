#include "contour/slot_group.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace zeq {
namespace {

// The vector masks against the slot-by-slot ones, on groups that mix free slots, slots of the
// looked-for tag, of other tags (neighbouring values, and ones with the sign bit, which the
// vector code's signed packs must not confuse) and of tag 0.
TEST(SlotGroupTest, VectorMasksEqualThePlainOnes) {
  std::mt19937 random(5);
  const std::uint32_t tags[] = {0, 1, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
  for (int trial = 0; trial < 200000; ++trial) {
    std::array<std::uint32_t, SlotGroup::kSlots> slots{};
    for (std::uint32_t& slot : slots) {
      const unsigned kind = random() % 4;
      const std::uint32_t tag = tags[random() % std::size(tags)];
      slot = kind == 0 ? 0 : tag << SlotGroup::kTagShift | (1 + random() % 0xFFFFFE);
    }
    const SlotGroup group(slots.data());
    const std::uint32_t tag = tags[random() % std::size(tags)];
    ASSERT_EQ(group.Free(), group.FreePlain());
    ASSERT_EQ(group.FreeAndTagged(tag), group.FreeAndTaggedPlain(tag)) << trial;
  }
  // A group with every slot free, and one with none free and every slot tagged.
  const std::array<std::uint32_t, SlotGroup::kSlots> free{};
  EXPECT_EQ(SlotGroup(free.data()).FreeAndTagged(0), 0xFFFFu);
  std::array<std::uint32_t, SlotGroup::kSlots> full;
  full.fill(0xFF000001u);
  EXPECT_EQ(SlotGroup(full.data()).FreeAndTagged(0xFF), 0xFF00u);
}

}  // namespace
}  // namespace zeq
