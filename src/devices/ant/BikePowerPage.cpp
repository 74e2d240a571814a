#include "devices/ant/BikePowerPage.h"

namespace tarvik {

std::optional<BikePowerPage::Power> BikePowerPage::power(std::span<const std::uint8_t> page)
{
    if (page.size() != 8 || page[0] != 16)
        return std::nullopt;
    Power power;
    power.eventCount = page[1];
    if (page[3] != 0xFF)
        power.cadenceRPM = page[3];
    power.powerWatts = static_cast<std::uint16_t>(page[6] | (page[7] << 8));
    // Byte 2: bit 7 says the balance is the right pedal's share in the low 7 bits.
    const std::uint8_t balance = page[2];
    if ((balance & 0x80) && balance != 0xFF && (balance & 0x7F) <= 100)
        power.leftBalanceHalfPercent = 2 * (100 - (balance & 0x7F));
    return power;
}

} // namespace tarvik
