#include "devices/ant/FECPage.h"

#include "foundation/EnumTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

bool isPage(std::span<const std::uint8_t> page, std::uint8_t number)
{
    return page.size() == 8 && page[0] == number;
}

unsigned u16(std::span<const std::uint8_t> page, std::size_t at)
{
    return page[at] | (static_cast<unsigned>(page[at + 1]) << 8);
}

// Rounds halves away from zero and clamps into [low, high]. Callers pass finite values; a NaN
// still lands on `low` rather than in an undefined conversion.
long roundedClamped(double value, long low, long high)
{
    const double rounded = std::round(value);
    if (!(rounded >= static_cast<double>(low)))
        return low;
    if (rounded > static_cast<double>(high))
        return high;
    return static_cast<long>(rounded);
}

constexpr EnumTable<FECPage::CommandStatus::Result, 6> rawValues {{{
    {FECPage::CommandStatus::Result::pass, "pass"},
    {FECPage::CommandStatus::Result::fail, "fail"},
    {FECPage::CommandStatus::Result::notSupported, "notSupported"},
    {FECPage::CommandStatus::Result::rejected, "rejected"},
    {FECPage::CommandStatus::Result::pending, "pending"},
    {FECPage::CommandStatus::Result::uninitialized, "uninitialized"},
}}};

} // namespace

std::string_view toString(FECPage::CommandStatus::Result result)
{
    return rawValues.toString(result);
}

std::optional<FECPage::General> FECPage::general(std::span<const std::uint8_t> page)
{
    if (!isPage(page, generalPage))
        return std::nullopt;
    General general;
    if (const unsigned speed = u16(page, 4); speed != 0xFFFF)
        general.speedKPH = speed * 0.0036; // 0.001 m/s to km/h
    // Bits 0-1 of the capabilities field name where the trainer's heart rate comes from (hand
    // contacts, a chest strap it listens to, ...); 0 says it has none, whatever byte 6 holds.
    if ((page[7] & 0x03) != 0 && page[6] != 0 && page[6] != 0xFF)
        general.heartRateBPM = page[6];
    return general;
}

std::optional<FECPage::Trainer> FECPage::trainer(std::span<const std::uint8_t> page)
{
    if (!isPage(page, trainerPage))
        return std::nullopt;
    Trainer trainer;
    if (page[2] != 0xFF)
        trainer.cadenceRPM = page[2];
    // 12 bits; the upper nibble of byte 6 is trainer status.
    if (const int power = page[5] + 256 * (page[6] & 0x0F); power != 0xFFF)
        trainer.powerWatts = power;
    return trainer;
}

std::optional<FECPage::Capabilities> FECPage::capabilities(std::span<const std::uint8_t> page)
{
    if (!isPage(page, capabilitiesPage))
        return std::nullopt;
    Capabilities capabilities;
    if (const unsigned maximum = u16(page, 5); maximum != 0xFFFF)
        capabilities.maximumResistanceNewtons = static_cast<int>(maximum);
    capabilities.basicResistance = page[7] & 0x01;
    capabilities.targetPower = page[7] & 0x02;
    capabilities.simulation = page[7] & 0x04;
    return capabilities;
}

std::optional<FECPage::CommandStatus> FECPage::commandStatus(std::span<const std::uint8_t> page)
{
    if (!isPage(page, commandStatusPage))
        return std::nullopt;
    using Result = CommandStatus::Result;
    CommandStatus status {page[1], page[2], std::nullopt};
    switch (page[3]) {
    case 0: status.result = Result::pass; break;
    case 1: status.result = Result::fail; break;
    case 2: status.result = Result::notSupported; break;
    case 3: status.result = Result::rejected; break;
    case 4: status.result = Result::pending; break;
    case 255: status.result = Result::uninitialized; break;
    default: break;
    }
    return status;
}

ANTPage FECPage::basicResistance(double percent)
{
    // Total resistance in 0.5 % steps.
    const long steps = percent <= 0 ? 0 : roundedClamped(std::min(percent, 100.0) * 2, 0, 200);
    return {basicResistancePage, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(steps)};
}

ANTPage FECPage::targetPower(int watts)
{
    // 0.25 W steps.
    const long long quarters = std::min<long long>(static_cast<long long>(std::max(watts, 0)) * 4, 65535);
    return {targetPowerPage, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(quarters & 0xFF),
            static_cast<std::uint8_t>(quarters >> 8)};
}

ANTPage FECPage::windResistance(double coefficientKGPerM, double windSpeedKPH, double draftingFactor)
{
    // 0.01 kg/m; 0xFF would ask the trainer for its default coefficient, so the top is 2.54.
    const long coefficient = roundedClamped(coefficientKGPerM * 100, 0, 254);
    const long wind = roundedClamped(windSpeedKPH, -127, 127) + 127; // km/h, offset 127
    const long drafting = draftingFactor <= 0 ? 0 : roundedClamped(std::min(draftingFactor, 1.0) * 100, 0, 100);
    return {windResistancePage, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(coefficient),
            static_cast<std::uint8_t>(wind), static_cast<std::uint8_t>(drafting)};
}

ANTPage FECPage::trackResistance(double grade, double rollingResistance)
{
    // 0.01 % steps with an offset of -200 %.
    long steps = 20000;
    if (std::isfinite(grade)) {
        const double percent = grade * 100;
        steps = percent <= -200 ? 0 : roundedClamped((std::min(percent, 200.0) + 200) * 100, 0, 40000);
    }
    // 5e-5 steps; 0xFF would ask the trainer for its default coefficient, so the top is 0.0127.
    const long rolling = roundedClamped(rollingResistance / 0.00005, 0, 254);
    return {trackResistancePage, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(steps & 0xFF),
            static_cast<std::uint8_t>(steps >> 8), static_cast<std::uint8_t>(rolling)};
}

ANTPage FECPage::userConfiguration(double riderKG, double bikeKG, double wheelDiameterM)
{
    const long rider = riderKG <= 0 ? 0 : roundedClamped(std::min(riderKG, 655.34) * 100, 0, 65534); // 0.01 kg
    const long bike = roundedClamped(std::clamp(bikeKG, 0.0, 50.0) * 20, 0, 1000);                   // 0.05 kg, 12 bits
    const long wheel = roundedClamped(std::clamp(wheelDiameterM, 0.0, 2.54) * 100, 0, 254);          // cm
    // The low nibble of byte 4 is the wheel-size offset, left unset (0xF).
    return {userConfigurationPage,
            static_cast<std::uint8_t>(rider & 0xFF),
            static_cast<std::uint8_t>(rider >> 8),
            0xFF,
            static_cast<std::uint8_t>((bike * 16 + 15) & 0xFF),
            static_cast<std::uint8_t>(bike / 16),
            static_cast<std::uint8_t>(wheel),
            0x00};
}

} // namespace tarvik
