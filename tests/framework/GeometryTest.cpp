/*
 * Tests for rectangle arithmetic, color conversion, font spec equality and the small integer
 * helpers, each checking edge values.
 */
#include "framework/drawing/Color.h"
#include "framework/drawing/FontSpec.h"
#include "framework/base/IntFunctions.h"
#include "framework/base/Rect.h"

#include <gtest/gtest.h>

using namespace NSHarrowen;

TEST(Rect, EmptinessAndContainment)
{
    // Right and bottom are exclusive, so zero width is empty and a one-pixel rectangle contains
    // only its top-left point.
    EXPECT_TRUE(CRect(10, 10, 10, 20).IsEmpty());
    const CRect one(10, 10, 11, 11);
    EXPECT_FALSE(one.IsEmpty());
    EXPECT_TRUE(one.Contains(10, 10));
    EXPECT_FALSE(one.Contains(11, 10));
    EXPECT_FALSE(one.Contains(10, 11));
}

TEST(Rect, IntersectKeepsTouchingValuesButClearsDisjoint)
{
    CRect a(0, 0, 10, 10);
    // Touching edges do not count as overlap; a keeps the clipped zero-width bounds while the
    // disjoint b is reset to all zeros.
    EXPECT_FALSE(a.Intersect(CRect(10, 0, 20, 10)));
    EXPECT_EQ(a, CRect(10, 0, 10, 10));

    CRect b(0, 0, 10, 10);
    EXPECT_FALSE(b.Intersect(CRect(20, 0, 30, 10)));
    EXPECT_EQ(b, CRect(0, 0, 0, 0));

    EXPECT_FALSE(CRect(0, 0, 10, 10).Intersects(CRect(10, 0, 20, 10)));
    EXPECT_TRUE(CRect(0, 0, 10, 10).Intersects(CRect(9, 9, 20, 10)));
}

TEST(Rect, CenterTruncatesTowardZero)
{
    // Offset is (10 - 5) / 2 = 2, so left is 102; for the wide one (10 - 15) / 2 truncates to -2,
    // giving 98.
    CRect small(0, 0, 5, 5);
    small.CenterIn(CRect(100, 0, 110, 10));
    EXPECT_EQ(small.left, 102);
    CRect wide(0, 0, 15, 5);
    wide.CenterIn(CRect(100, 0, 110, 10));
    EXPECT_EQ(wide.left, 98);
    EXPECT_EQ(wide.Width(), 15);
}

TEST(Rect, MoveInsideEndsAtRightAndBottomWhenLarger)
{
    // Width 35 exceeds 20, so the right edge is set to 20 and left becomes 20 - 35 = -15.
    CRect r(-5, 0, 30, 10);
    r.MoveInside(CRect(0, 0, 20, 20));
    EXPECT_EQ(r, CRect(-15, 0, 20, 10));
}

TEST(Rect, UnionNormalizeInflateAndWrap)
{
    CRect u(0, 0, 0, 0);
    u.Union(CRect(5, 5, 10, 10));
    EXPECT_EQ(u, CRect(0, 0, 10, 10)); // empty rectangles take part too

    CRect n(10, 20, 0, 5);
    n.Normalize();
    EXPECT_EQ(n, CRect(0, 5, 10, 20));

    CRect i(10, 10, 20, 20);
    i.Inflate(2);
    EXPECT_EQ(i, CRect(8, 8, 22, 22));
    i.InflateVertically(-3);
    EXPECT_EQ(i, CRect(8, 11, 22, 19));

    // Coordinates wrap as 16-bit values: 32760 + 10 = 32770 becomes -32766, and 0x12345 keeps only
    // 0x2345.
    CRect w(32760, 0, 32767, 1);
    w.Offset(10, 0);
    EXPECT_EQ(w.left, -32766);
    EXPECT_EQ(CRect(0x12345, 0, 0, 0).left, 0x2345);
}

TEST(Color, SystemValuesAndStandardColors)
{
    // The low byte is red, and each byte moves into the high byte of a 16-bit component: 0x12
    // gives 0x1200.
    EXPECT_EQ(CColor::FromCOLORREF(0x000012).red, 0x1200);
    EXPECT_EQ(CColor::FromCOLORREF(0x563412), CColor(0x1200, 0x3400, 0x5600));
    EXPECT_EQ(GetStandardColor(9), CColor(0xA600, 0xCA00, 0xF000));
    EXPECT_EQ(CColor(), kBlack);
}

TEST(FontSpec, CachedWordTakesNoPart)
{
    // The cached word is ignored by equality, face names compare case-sensitively, and a face is
    // cut to 64 characters.
    CFontSpec a("Arial", 14, 1, 0, 0);
    CFontSpec b = a;
    b.cached = 1234;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == CFontSpec("arial", 14, 1, 0, 0));
    EXPECT_EQ(GetStandardFont(), CFontSpec("MS Sans Serif", 8));
    EXPECT_EQ(CFontSpec(std::string(80, 'x'), 8).face.size(), 64u);
}

struct IntCase {
    int32_t got;
    int32_t want;
};

TEST(IntFunctions, EdgeCases)
{
    // PinInt with reversed bounds yields the low bound 10; DivRoundUp(-7, 2) rounds -3.5 up to -3
    // and returns the dividend for a zero divisor; PackBytes keeps only the low byte of each
    // argument.
    const IntCase cases[] = {
        {PinInt(5, 10, 0), 10},
        {PinInt(-1, 0, 9), 0},
        {PinInt(12, 0, 9), 9},
        {DivRoundUp(7, 2), 4},
        {DivRoundUp(-7, 2), -3},
        {DivRoundUp(7, 0), 7},
        {MinInt(-2, 3), -2},
        {MaxInt(-2, 3), 3},
        {static_cast<int32_t>(PackBytes(0x111, 0x22, 0x33, 0x44)), 0x11223344},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}
