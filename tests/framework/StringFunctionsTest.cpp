/*
 * Checks the string helpers and CLineRing. ParseInt is driven by a table of inputs with the
 * expected success and value, EqualsIgnoreCase by direct pairs, and the ring by adding more lines
 * than it holds, overlong lines, and out-of-range lookups.
 */
#include "framework/lists/LineRing.h"
#include "framework/base/StringFunctions.h"

#include <gtest/gtest.h>

#include <climits>

using namespace NSHarrowen;

namespace {

TEST(StringFunctionsTest, ParseInt)
{
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Per the table: leading spaces, commas and signs are skipped. A lone '-' before the digits
    // negates, while "--5" and "-+-12" come out positive. A space between sign and digit fails,
    // and text after the digits ends the number. Values past the int32 range clamp to INT32_MAX or
    // INT32_MIN and still count as success.
    const Case cases[] = {
        {" ,-+-12x", true, 12},
        {"--5", true, 5},
        {"-7", true, -7},
        {"0042 ", true, 42},
        {"  -3,", true, -3},
        {"  , ,+", false, 0},
        {"", false, 0},
        {"x1", false, 0},
        {"- 1", false, 0},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", true, INT32_MAX},
        {"-99999999999999999999999999", true, INT32_MIN},
        {"123456789012345678901234567890 ", true, INT32_MAX},
    };
    for (const Case& c : cases) {
        // 4711 is a marker, so the second check can see whether a failed parse wrote to the
        // output.
        int32_t value = 4711;
        EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 4711) << c.text << ": a failure leaves the value alone";
    }
}

TEST(StringFunctionsTest, EqualsIgnoreCase)
{
    EXPECT_TRUE(EqualsIgnoreCase("Patch", "pATCH"));
    EXPECT_FALSE(EqualsIgnoreCase("Patch", "Patches"));
    EXPECT_FALSE(EqualsIgnoreCase("Patches", "Patch"));
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
}

TEST(LineRingTest, KeepsTheNewestLines)
{
    // Per the checks below, the ring holds 3 lines and stores at most 8 bytes of each.
    CLineRing ring(3, 8);
    EXPECT_EQ(ring.GetUsedLines(), 0);
    EXPECT_STREQ(ring.GetLineFromEnd(0), "");
    for (const char* line : {"one", "two", "three", "four", "five"})
        ring.AddLine(line);
    // GetCount counts every line ever added, while GetUsedLines stops at the ring's 3 slots.
    EXPECT_EQ(ring.GetCount(), 5);
    EXPECT_EQ(ring.GetUsedLines(), 3);
    EXPECT_STREQ(ring.GetLineFromEnd(0), "five");
    EXPECT_STREQ(ring.GetLineFromEnd(1), "four");
    EXPECT_STREQ(ring.GetLineFromEnd(2), "three");
    // Any index outside 0 to 2, including the int32 extremes, yields an empty string instead of
    // failing.
    for (int32_t outside : {3, 4, -1, INT32_MAX, INT32_MIN})
        EXPECT_STREQ(ring.GetLineFromEnd(outside), "") << outside;

    ring.AddLine("a much longer line");
    EXPECT_STREQ(ring.GetLineFromEnd(0), "a much l");
    ring.AddLine("\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"); // five ü, ten bytes
    // The cut is by bytes, so ten bytes become the first eight.
    EXPECT_STREQ(ring.GetLineFromEnd(0), "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC");

    ring.Clear();
    EXPECT_EQ(ring.GetCount(), 0);
    EXPECT_EQ(ring.GetUsedLines(), 0);
    EXPECT_STREQ(ring.GetLineFromEnd(0), "");

    // A ring with no slots accepts adds but never holds a line.
    CLineRing none(0, 10);
    none.AddLine("x");
    EXPECT_STREQ(none.GetLineFromEnd(0), "");
}

} // namespace
