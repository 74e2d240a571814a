/*
 * Checks which bytes of a speed or cadence page end up in which field, and that a wrong length
 * gives nothing.
 */
#include "devices/ant/SpeedCadencePage.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(SpeedCadencePage, CombinedSensor)
{
    // Crank event time, crank revolutions, wheel event time, wheel revolutions.
    const Data page {0x00, 0x04, 0x10, 0x00, 0x00, 0x08, 0x34, 0x12};
    // Bytes 2 and 3 give 0x0010, 16 revolutions; bytes 0 and 1 give 0x0400, time 1024.
    EXPECT_EQ(SpeedCadencePage::combined(page), (SpeedCadencePage::Combined {{16, 1024}, {0x1234, 2048}}));
}

TEST(SpeedCadencePage, SingleSensorOfAnyPageNumber)
{
    for (std::uint8_t number : {0x00, 0x80, 0x04, 0x85}) {
        // The filler 0xAA to 0xCC would show up in the result if a wrong offset were read.
        const Data page {number, 0xAA, 0xBB, 0xCC, 0x00, 0x04, 0x05, 0x00};
        EXPECT_EQ(SpeedCadencePage::single(page), (CrankData {5, 1024})) << int(number);
    }
}

TEST(SpeedCadencePage, RefusesPagesOfAnotherLength)
{
    const Data shortPage(7, 0x00);
    const Data longPage(9, 0x00);
    EXPECT_FALSE(SpeedCadencePage::combined(shortPage));
    EXPECT_FALSE(SpeedCadencePage::single(longPage));
    EXPECT_FALSE(SpeedCadencePage::single(Data {}));
}

} // namespace
} // namespace tarvik
