/*
 * Tests CParamValueBlock, a block of 40 entries that each hold a value and a state, each with its
 * own change mark. A set marks an entry only when the new value differs from the stored one. A
 * take returns the stored value and clears its mark. Indices from 40 up are dropped.
 * MarkAllChanged marks every value and state, and Clear leaves no mark standing. The testsupport
 * helpers count the marks that are set.
 */
#include "synth/protocol/ParamValueBlock.h"
#include "tests/support/ParamValueMarks.h"

#include <gtest/gtest.h>

namespace {

TEST(ParamValueBlock, SettingMarksOnceAndTakingUnmarks)
{
    CParamValueBlock block;
    EXPECT_FALSE(block.HasChanges());
    block.SetValue(3, 1000);
    // Setting the same value again adds no second mark, so the count stays at 1; setting 1001 over
    // the marked 1000 also keeps it at 1.
    block.SetValue(3, 1000);
    EXPECT_EQ(testsupport::ChangedValues(block), 1u);
    block.SetValue(3, 1001);
    EXPECT_EQ(testsupport::ChangedValues(block), 1u);
    EXPECT_TRUE(block.IsValueChanged(3));
    EXPECT_FALSE(block.IsStateChanged(3));
    EXPECT_TRUE(block.HasChanges());
    EXPECT_EQ(block.TakeValue(3), 1001);
    EXPECT_FALSE(block.HasChanges());
    EXPECT_EQ(block.TakeValue(3), 1001); // taking again keeps the count at 0
    EXPECT_EQ(testsupport::ChangedValues(block), 0u);
    block.SetValue(3, 1001); // unchanged: no mark
    EXPECT_FALSE(block.HasChanges());
}

TEST(ParamValueBlock, ValueAndStateShareAWordWithoutDisturbingEachOther)
{
    CParamValueBlock block;
    // 0x3FFF fills every value bit, so a state of 2 stored in the same entry shows whether either
    // field spills into the other.
    block.SetValue(39, 0x3FFF);
    block.SetState(39, 2);
    EXPECT_EQ(testsupport::ChangedStates(block), 1u);
    EXPECT_EQ(block.TakeValue(39), 0x3FFF);
    EXPECT_EQ(block.TakeState(39), 2);
    // Changing only the value must leave the state read just before unchanged.
    block.SetValue(39, 5);
    EXPECT_EQ(block.TakeState(39), 2);
    block.SetState(39, 1);
    EXPECT_EQ(block.TakeValue(39), 5);
    EXPECT_EQ(block.TakeState(39), 1);
    EXPECT_FALSE(block.HasChanges());
}

TEST(ParamValueBlock, IndexBeyondTheBlockIsIgnored)
{
    CParamValueBlock block;
    block.SetValue(40, 7);
    block.SetState(40, 1);
    block.SetValue(1000, 7);
    EXPECT_FALSE(block.HasChanges());
    // Index 40 is the first past the 40 entries, so nothing was stored there and reading it gives
    // 0.
    EXPECT_EQ(block.TakeValue(40), 0);
    EXPECT_FALSE(block.IsValueChanged(40));
}

TEST(ParamValueBlock, MarkAllChangedThenClear)
{
    CParamValueBlock block;
    block.SetValue(0, 9);
    block.MarkAllChanged();
    EXPECT_TRUE(block.HasChanges());
    EXPECT_EQ(testsupport::ChangedValues(block), 40u);
    EXPECT_EQ(testsupport::ChangedStates(block), 40u);
    // Taking each value and state clears all 80 marks, which HasChanges then reports.
    for (uint32_t i = 0; i < CParamValueBlock::kEntryCount; ++i) {
        EXPECT_EQ(block.TakeValue(i), 0);
        EXPECT_EQ(block.TakeState(i), 0);
    }
    EXPECT_FALSE(block.HasChanges());
    // One state mark gives Clear something to remove.
    block.SetState(4, 3);
    block.Clear();
    EXPECT_FALSE(block.HasChanges());
    EXPECT_FALSE(block.IsStateChanged(4));
}

} // namespace
