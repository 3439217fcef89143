/*
 * Tests CMemoryMedia, a byte buffer read and written at a movable position, both at its bounds and
 * in ordinary use.
 */
#include "framework/base/Exceptions.h"
#include "framework/files/MemoryMedia.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace NSHarrowen;

namespace {

std::vector<uint8_t> Bytes(const CMemoryMedia& m)
{
    return {m.Bytes().begin(), m.Bytes().end()};
}

TEST(MediaTest, MemoryMediaRefusesToPassItsEnd)
{
    const std::array<uint8_t, 3> data{1, 2, 3};
    CMemoryMedia m(data);
    m.SetPosition(2);
    uint8_t buf[4]{};
    // Two bytes from position 2 of 3 would pass the end, so both calls throw, and neither moves
    // the position nor changes a byte.
    EXPECT_THROW(m.Read(2, buf), XRead);
    EXPECT_THROW(m.Write(2, buf), XWrite);
    EXPECT_EQ(m.GetPosition(), 2u) << "a refused access changes nothing";
    EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{1, 2, 3}));

    EXPECT_THROW(m.SetPosition(4), XPosition);
    EXPECT_NO_THROW(m.SetPosition(3)); // the end itself is a position
    // At the end, a read of one byte throws while a zero-length read is allowed.
    EXPECT_THROW(m.Read(1, buf), XRead);
    EXPECT_NO_THROW(m.Read(0, buf));

    CMemoryMedia empty(0u);
    EXPECT_THROW(empty.Read(1, buf), XRead);
    EXPECT_THROW(empty.Write(1, buf), XWrite);
}

TEST(MediaTest, MemoryMediaReadsAndWritesAtItsPosition)
{
    CMemoryMedia m(4u);
    const uint8_t ab[2]{0xA, 0xB};
    m.SetPosition(2);
    m.Write(2, ab);
    m.SetPosition(0);
    m.Write(2, ab);
    EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{0xA, 0xB, 0xA, 0xB}));
    uint8_t out[2]{};
    m.SetPosition(1);
    // Reading advances the position by the count, here from 1 to 3.
    m.Read(2, out);
    EXPECT_EQ(out[0], 0xB);
    EXPECT_EQ(out[1], 0xA);
    EXPECT_EQ(m.GetPosition(), 3u);
}

} // namespace
