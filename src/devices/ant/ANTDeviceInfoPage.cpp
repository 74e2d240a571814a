/*
 * Decodes 8-byte information pages into text properties and leaves out values the page marks as
 * invalid. `common` and `background` check the length before they touch a byte, and the first byte
 * then picks the layout.
 */
#include "devices/ant/ANTDeviceInfoPage.h"

namespace tarvik {

namespace {

// Reads two bytes, low byte first: 0x39, 0x30 gives 0x3039 = 12345. Nothing is checked here, so
// `at + 1` must lie inside the page.
unsigned u16(std::span<const std::uint8_t> page, std::size_t at)
{
    return page[at] | (static_cast<unsigned>(page[at + 1]) << 8);
}

} // namespace

ANTDeviceInfoPage::Info ANTDeviceInfoPage::identity(const ANTDeviceID& id)
{
    return {
        {"antDeviceType", std::to_string(id.deviceType)},
        {"antDeviceNumber", std::to_string(id.deviceNumber)},
        {"antTransmissionType", std::to_string(id.transmissionType)},
    };
}

ANTDeviceInfoPage::Info ANTDeviceInfoPage::common(std::span<const std::uint8_t> page)
{
    Info info;
    if (page.size() != 8)
        return info;
    if (page[0] == 80) {
        info["antHardware"] = std::to_string(page[3]);
        info["antManufacturer"] = std::to_string(u16(page, 4));
        info["antModel"] = std::to_string(u16(page, 6));
    } else if (page[0] == 81) {
        info["antSoftware"] = std::to_string(page[3]);
        if (page[2] != 0xFF)
            info["antSoftwareSupplemental"] = std::to_string(page[2]);
        // The low half comes first: 78 56 34 12 gives 0x5678 | 0x1234 << 16 = 0x12345678 =
        // 305419896. All bits set means no serial number.
        const std::uint32_t serial = u16(page, 4) | (static_cast<std::uint32_t>(u16(page, 6)) << 16);
        if (serial != 0xFFFFFFFFu)
            info["antSerial"] = std::to_string(serial);
    }
    return info;
}

ANTDeviceInfoPage::Info ANTDeviceInfoPage::background(std::span<const std::uint8_t> page, std::uint16_t deviceNumber)
{
    Info info;
    if (page.size() != 8)
        return info;
    switch (page[0] & 0x7F) {
    case 2: {
        info["antManufacturer"] = std::to_string(page[1]);
        // The page holds just the upper 16 bits of the serial; the device number supplies the
        // lower ones. An upper half of 2 with device 4660 gives 131072 + 4660 = 135732, and the
        // largest pair still fits 32 bits.
        const std::uint32_t serial = u16(page, 2) * 65536u + deviceNumber;
        info["antSerial"] = std::to_string(serial);
        break;
    }
    case 3:
        info["antHardware"] = std::to_string(page[1]);
        info["antSoftware"] = std::to_string(page[2]);
        info["antModel"] = std::to_string(page[3]);
        break;
    default: break;
    }
    return info;
}

} // namespace tarvik
