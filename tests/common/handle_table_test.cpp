// The handle table: a handle names its object until the object goes, and never again,
// however often slots are reused.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "common/handle_table.h"

namespace brisvo {
namespace {

using Table = HandleTable<int>;

TEST(HandleTable, AHandleFindsItsObjectUntilItIsRemoved) {
  Table table(3);
  const std::uintptr_t a = table.Add(std::make_unique<int>(1));
  const std::uintptr_t b = table.Add(std::make_unique<int>(2));
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_LE(a, 0xffffffffu) << "handles travel through 32-bit fields";
  EXPECT_EQ(*table.Find(a), 1);
  EXPECT_EQ(*table.Find(b), 2);
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_EQ(*table.Remove(a), 1);
  EXPECT_EQ(table.Find(a), nullptr);
  EXPECT_EQ(table.Remove(a), nullptr) << "a second removal finds nothing";
  EXPECT_EQ(*table.Find(b), 2);
  EXPECT_EQ(table.Count(), 1u);
}

TEST(HandleTable, RemovingAllLeavesEveryOldHandleStaleAndTheSlotsFree) {
  Table table(3);
  std::vector<std::uintptr_t> old;
  for (int i = 0; i < 3; ++i) old.push_back(table.Add(std::make_unique<int>(i)));
  table.RemoveAll();
  EXPECT_EQ(table.Count(), 0u);
  for (std::uintptr_t handle : old) EXPECT_EQ(table.Find(handle), nullptr);
  const std::uintptr_t fresh = table.Add(std::make_unique<int>(7));
  ASSERT_NE(fresh, 0u);
  EXPECT_EQ(*table.Find(fresh), 7);
  for (std::uintptr_t handle : old) {
    EXPECT_NE(handle, fresh) << "a reused slot gets a new handle";
    EXPECT_EQ(table.Find(handle), nullptr);
  }
}

TEST(HandleTable, AHandleOfAnotherTableFindsNothing) {
  Table bitmaps(1), windows(2);
  const std::uintptr_t bitmap = bitmaps.Add(std::make_unique<int>(1));
  const std::uintptr_t window = windows.Add(std::make_unique<int>(2));
  EXPECT_EQ(windows.Find(bitmap), nullptr);
  EXPECT_EQ(bitmaps.Find(window), nullptr);
}

// What a rubber band does: an object made and freed on every mouse move, far more times
// than a slot has generations, while an older handle is kept around.
TEST(HandleTable, AStaleHandleStaysDeadThroughMillionsOfReuses) {
  Table table(5);
  const std::uintptr_t kept = table.Add(std::make_unique<int>(-1));
  const std::uintptr_t stale = table.Add(std::make_unique<int>(0));
  table.Remove(stale);
  std::unordered_set<std::uintptr_t> seen{kept, stale};
  for (int i = 1; i <= 1'000'000; ++i) {
    const std::uintptr_t brush = table.Add(std::make_unique<int>(i));
    const std::uintptr_t region = table.Add(std::make_unique<int>(-i));
    ASSERT_TRUE(seen.insert(brush).second) << "handle given out twice at move " << i;
    ASSERT_TRUE(seen.insert(region).second) << "handle given out twice at move " << i;
    ASSERT_EQ(table.Find(stale), nullptr) << "the stale handle came back at move " << i;
    table.Remove(region);
    table.Remove(brush);
  }
  EXPECT_EQ(*table.Find(kept), -1);
  EXPECT_EQ(table.Count(), 1u);
}

// With only two slots to use, every value the table can give is given once, then it is full.
TEST(HandleTable, ATableThatHasUsedEveryHandleIsFullAndNeverRepeatsOne) {
  Table table(7, 2);
  std::vector<std::uintptr_t> given;
  for (;;) {
    const std::uintptr_t handle = table.Add(std::make_unique<int>(1));
    if (!handle) break;
    given.push_back(handle);
    ASSERT_LE(given.size(), 2 * static_cast<std::size_t>(Table::kLastGeneration));
    table.Remove(handle);
  }
  EXPECT_EQ(given.size(), 2 * static_cast<std::size_t>(Table::kLastGeneration));
  EXPECT_EQ(std::unordered_set<std::uintptr_t>(given.begin(), given.end()).size(), given.size());
  for (std::uintptr_t handle : given) ASSERT_EQ(table.Find(handle), nullptr);
  EXPECT_EQ(table.Count(), 0u);
}

TEST(HandleTable, FreedSlotsAreReusedOldestFirst) {
  Table table(9);
  const std::uintptr_t a = table.Add(std::make_unique<int>(1));
  const std::uintptr_t b = table.Add(std::make_unique<int>(2));
  table.Remove(a);
  table.Remove(b);
  const std::uintptr_t c = table.Add(std::make_unique<int>(3));
  constexpr std::uintptr_t kIndexBits = 0xfffff;  // the slot's place in the low bits
  EXPECT_EQ(c & kIndexBits, a & kIndexBits) << "the slot freed first comes back first";
  EXPECT_NE(c, a);
}

}  // namespace
}  // namespace brisvo
