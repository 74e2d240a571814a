/*
 * Checks the page decoders on hand-built pages by comparing whole maps, so an extra property fails
 * a test just as a missing one does. Pages with an unhandled number or a wrong length must give an
 * empty map.
 */
#include "devices/ant/ANTDeviceInfoPage.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Info = ANTDeviceInfoPage::Info;

TEST(ANTDeviceInfoPage, Identity)
{
    EXPECT_EQ(ANTDeviceInfoPage::identity({17, 4660, 5}),
              (Info {{"antDeviceType", "17"}, {"antDeviceNumber", "4660"}, {"antTransmissionType", "5"}}));
}

TEST(ANTDeviceInfoPage, CommonPages)
{
    // Two-byte fields are low byte first: 0x59, 0x00 is 89 and 0x39, 0x30 is 12345.
    EXPECT_EQ(ANTDeviceInfoPage::common(Data {80, 0xFF, 0xFF, 3, 0x59, 0x00, 0x39, 0x30}),
              (Info {{"antHardware", "3"}, {"antManufacturer", "89"}, {"antModel", "12345"}}));
    EXPECT_EQ(ANTDeviceInfoPage::common(Data {81, 0xFF, 7, 42, 0x78, 0x56, 0x34, 0x12}),
              (Info {{"antSoftware", "42"}, {"antSoftwareSupplemental", "7"}, {"antSerial", "305419896"}}));
    // Invalid supplemental revision and serial number.
    EXPECT_EQ(ANTDeviceInfoPage::common(Data {81, 0xFF, 0xFF, 42, 0xFF, 0xFF, 0xFF, 0xFF}), (Info {{"antSoftware", "42"}}));
    EXPECT_TRUE(ANTDeviceInfoPage::common(Data {16, 0, 0, 0, 0, 0, 0, 0}).empty());
    // A valid page 80 short of its last byte: the model could not be read, and no partial result
    // is given.
    EXPECT_TRUE(ANTDeviceInfoPage::common(Data {80, 0xFF, 0xFF, 3, 0x59, 0x00, 0x39}).empty());
}

TEST(ANTDeviceInfoPage, BackgroundPagesWithOrWithoutTheToggleBit)
{
    // The page number is the low 7 bits, so 0x02 and 0x82 must decode alike.
    for (std::uint8_t toggle : {0x00, 0x80}) {
        EXPECT_EQ(ANTDeviceInfoPage::background(Data {static_cast<std::uint8_t>(toggle | 2), 1, 0x02, 0x00, 0, 0, 0, 0}, 4660),
                  (Info {{"antManufacturer", "1"}, {"antSerial", std::to_string(2 * 65536 + 4660)}}));
        EXPECT_EQ(ANTDeviceInfoPage::background(Data {static_cast<std::uint8_t>(toggle | 3), 4, 5, 6, 0, 0, 0, 0}, 4660),
                  (Info {{"antHardware", "4"}, {"antSoftware", "5"}, {"antModel", "6"}}));
    }
    // 0x84 is page 4 with the toggle bit set, which has no decoder; the next page is a known one
    // cut to 4 bytes.
    EXPECT_TRUE(ANTDeviceInfoPage::background(Data {0x84, 1, 2, 3, 0, 0, 0, 0}, 1).empty());
    EXPECT_TRUE(ANTDeviceInfoPage::background(Data {0x82, 1, 2, 3}, 1).empty());
}

} // namespace
} // namespace tarvik
