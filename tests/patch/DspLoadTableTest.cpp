/*
 * Checks the per-area DSP load table. Each module's ten load words are summed per kind and per
 * area, and each kind's sum is scaled to a load. The largest kind of an area is its dominant one,
 * and free memory counts down from 8192 words. The cached per-area loads that GetLoad returns
 * change only when a module is added or removed. KindLoad and free memory follow every change,
 * cables included.
 */
#include "tests/patch/FakeModule.h"
#include "tests/support/patch/PatchTestFixture.h"

#include "patch/area/DspLoadTable.h"
#include "synth/molecules/CableMolecules.h"

#include <gtest/gtest.h>

namespace {

// The load of one zero-page word; area 0 with no modules already carries one unit of it, as the
// first test shows.
constexpr double kZeroPageUnit = 0.8695652173913043;

// Builds a fake module in the given area whose ten load words the table reads. As these tests use
// them, word 2 counts zero page, words 3 and 4 X and Y memory, and word 9 dynamic memory.
CFakeModule Module(uint8_t area, std::array<uint16_t, 10> words)
{
    CFakeModule module(1, 0, {}, area);
    module.load = words;
    return module;
}

} // namespace

TEST(DspLoadTable, AnEmptyAreaIsDominatedByItsZeroPage)
{
    const CDspLoadTable table;
    for (int kind : {CDspLoadTable::kCycles, CDspLoadTable::kXMemory, CDspLoadTable::kYMemory,
                     CDspLoadTable::kProgramMemory, CDspLoadTable::kDynamicMemory})
        EXPECT_EQ(table.KindLoad(kind, 0), 0.0) << kind;
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kZeroPage, 0), kZeroPageUnit);
    EXPECT_EQ(table.DominantKind(0), CDspLoadTable::kZeroPage);
    // 0.87 of a unit gives 1 per cent, because the percentage is rounded upward.
    EXPECT_EQ(table.KindLoadPercent(CDspLoadTable::kZeroPage, 0), 1);
    // The cached loads wait for the first module change.
    EXPECT_EQ(table.GetLoad(0), 0.0f);
    EXPECT_EQ(table.GetLoad(1), 0.0f);
    EXPECT_EQ(table.GetFreeMemory(), 8192);
}

TEST(DspLoadTable, EqualLoadsKeepTheLowerKindAndCountersWrapInTheirWidth)
{
    CDspLoadTable table;
    const CFakeModule memory = Module(1, {0, 0, 0, 100, 100, 0, 0, 0, 0, 0});
    table.AddModule(memory);
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kXMemory, 1), table.KindLoad(CDspLoadTable::kYMemory, 1));
    // X and Y each load 100 times the same factor; on this tie the kind listed first wins.
    EXPECT_EQ(table.DominantKind(1), CDspLoadTable::kXMemory);
    EXPECT_FLOAT_EQ(table.GetLoad(1), static_cast<float>(100 * 0.06793478260869565));
    // Every module change recomputes both areas' cached loads.
    EXPECT_FLOAT_EQ(table.GetLoad(0), static_cast<float>(kZeroPageUnit));

    // The zero page is a byte: 255 and 1 more make 0 (then 1 unit of load).
    const CFakeModule page = Module(0, {0, 0, 255, 0, 0, 0, 0, 0, 0, 0});
    const CFakeModule one = Module(0, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    table.AddModule(page);
    table.AddModule(one);
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kZeroPage, 0), kZeroPageUnit);
    // Taking the 1 out wraps the byte down from 0 to 255; with the base unit that is 256 units, so
    // removal wraps just as addition does.
    table.RemoveModule(one);
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kZeroPage, 0), 256 * kZeroPageUnit);
    EXPECT_EQ(table.KindLoadPercent(CDspLoadTable::kZeroPage, 0), 223); // 222.6 rounded up
}

TEST(DspLoadTable, AnOverfullPatchHasNoMemoryFree)
{
    // Loads above 100 per cent are shown, never refused; the free memory
    // stops at 0 instead of wrapping to nearly 64K words.
    CDspLoadTable table;
    const CFakeModule big = Module(1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5000});
    const CFakeModule more = Module(0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4000});
    table.AddModule(big);
    EXPECT_EQ(table.GetFreeMemory(), 8192 - 5000);
    table.AddModule(more);
    // 5000 + 4000 = 9000 words exceed 8192, so the free memory is held at 0.
    EXPECT_EQ(table.GetFreeMemory(), 0);
    EXPECT_GT(table.KindLoad(CDspLoadTable::kDynamicMemory, 1) + table.KindLoad(CDspLoadTable::kDynamicMemory, 0),
              100.0);
    table.RemoveModule(more);
    // Removal restores 3192 free words, so the running total is kept intact behind the clamp.
    EXPECT_EQ(table.GetFreeMemory(), 8192 - 5000);
}

class DspLoadOfAPatch : public testsupport::PatchTestFixture { };

TEST_F(DspLoadOfAPatch, ModulesAndCablesOfTheDocumentAreCounted)
{
    // Clip (61): 12 cycles, zero page 1, X 1, Y 2, program 13, dynamic 30.
    AddModules(1, {{1, 61}, {2, 61}});
    const CDspLoadTable& table = patch.GetLoadTable();
    // Two Clip modules double each per-module figure: 24 cycles, 26 program words and 60 dynamic
    // words; the zero page is their 2 words plus the base unit, 3.
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kCycles, 1), 24 * 0.12706480304955528);
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kProgramMemory, 1), 26 * 0.02726281352235551);
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kZeroPage, 1), 3 * kZeroPageUnit);
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kDynamicMemory, 1), 60 * 0.01220703125);
    EXPECT_EQ(table.DominantKind(1), CDspLoadTable::kCycles);
    EXPECT_FLOAT_EQ(table.GetLoad(1), static_cast<float>(24 * 0.12706480304955528));
    // 24 cycles give about 3.05 per cent, which rounds up to 4.
    EXPECT_EQ(table.KindLoadPercent(CDspLoadTable::kCycles, 1), 4);
    EXPECT_EQ(table.GetFreeMemory(), 8192 - 60);

    // A cable takes 3 words at once; the cached load waits for a module.
    const float cached = table.GetLoad(1);
    Apply(std::make_unique<CMCableConnect>(1, JackAddress{1, 0, 1}, JackAddress{2, 0, 0}, 0, 0));
    EXPECT_EQ(table.GetFreeMemory(), 8192 - 63);
    EXPECT_EQ(table.GetCableCount(), 1);
    // Exact equality: the cable left the cached float untouched, though KindLoad already counts
    // the cable's 3 words.
    EXPECT_EQ(table.GetLoad(1), cached);
    EXPECT_DOUBLE_EQ(table.KindLoad(CDspLoadTable::kDynamicMemory, 1), 63 * 0.01220703125);

    AddModules(0, {{1, 61}});
    // Area 0 with one Clip: zero page 2 × 0.87 ≈ 1.74 beats 12 cycles ≈ 1.52, so the zero page's
    // load is cached.
    EXPECT_FLOAT_EQ(table.GetLoad(0), static_cast<float>(2 * kZeroPageUnit)); // one module: the zero page leads
    // Free memory is shared by the areas: 60 + 3 in area 1 and 30 in area 0 make 93.
    EXPECT_EQ(table.GetFreeMemory(), 8192 - 93);
}
