/*
 * Decodes measurement notifications into readings, keeping no state between calls. source()
 * decides whether a characteristic counts for a device at all and under which name its values are
 * sampled; the other methods work on the bytes alone. In these formats the leading flags say which
 * fields follow, packed without gaps, so a field's position depends on the ones before it,
 * including those that are not used.
 */
#include "devices/bluetooth/BluetoothMeasurements.h"

#include <iterator>

namespace tarvik {

namespace {

// Reads bytes `at` and `at + 1` unchecked, so each caller has to make sure first that both exist.
unsigned u16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

} // namespace

std::optional<SensorSource> BluetoothMeasurements::source(std::string_view characteristic, const std::set<DeviceType>& roles)
{
    // The comparison is exact: identifiers must come in short, lower-case form, and "2AD2" finds
    // nothing.
    if (characteristic == "2ad2")
        return roles.contains(DeviceType::trainer) ? std::optional(SensorSource::trainer) : std::nullopt;
    if (characteristic == "2a37")
        return roles.contains(DeviceType::heartRate) ? std::optional(SensorSource::sensor) : std::nullopt;
    if (characteristic == "2a63") {
        // The power role is asked first, so a device with both roles is taken as a power meter.
        if (roles.contains(DeviceType::power))
            return SensorSource::powerMeter;
        return roles.contains(DeviceType::trainer) ? std::optional(SensorSource::trainer) : std::nullopt;
    }
    if (characteristic == "2a5b")
        return roles.contains(DeviceType::cadence) ? std::optional(SensorSource::sensor) : std::nullopt;
    return std::nullopt;
}

SensorReading BluetoothMeasurements::indoorBike(std::span<const std::uint8_t> bytes)
{
    SensorReading reading;
    if (bytes.size() < 2)
        return reading;
    const unsigned flags = u16(bytes, 0);
    // Field sizes by flag bit: speed, average speed, cadence, average cadence, total distance,
    // resistance level, power, average power, expended energy, heart rate.
    constexpr std::size_t sizes[] = {2, 2, 2, 2, 3, 2, 2, 2, 5, 1};
    std::size_t at = 2;
    // Example: flags 0x0244 have bit 0 clear and bits 2, 6 and 9 set, so speed is at 2, cadence at
    // 4, power at 6 and heart rate at 8.
    for (unsigned bit = 0; bit < std::size(sizes); ++bit) {
        // Bit 0 is "more data": the instantaneous speed is there when it is clear.
        const bool present = bit == 0 ? !(flags & 1u) : (flags & (1u << bit)) != 0;
        if (!present)
            continue;
        if (at + sizes[bit] > bytes.size())
            break; // this field and every later one are absent
        switch (bit) {
        case 0: reading.speedKPH = u16(bytes, at) * 0.01; break;
        case 2: reading.cadenceRPM = u16(bytes, at) * 0.5; break;
        // The cast brings back the sign: 0xFFFF is -1 W, not 65535.
        case 6: reading.powerWatts = static_cast<std::int16_t>(u16(bytes, at)); break;
        case 9:
            // Zero is taken as no heart rate and left absent, whereas heartRate() passes a zero
            // on.
            if (bytes[at] != 0)
                reading.heartRateBPM = bytes[at];
            break;
        default: break; // read only as far as skipping it
        }
        // Skipped fields have to move the position too, or the next field would be read from their
        // bytes.
        at += sizes[bit];
    }
    return reading;
}

SensorReading BluetoothMeasurements::heartRate(std::span<const std::uint8_t> bytes)
{
    SensorReading reading;
    if (bytes.size() < 2)
        return reading;
    // Bit 0 chooses the width. With it set, 0x2C 0x01 is 300; if the second byte is cut off, the
    // value stays absent instead of being read as 44.
    if (!(bytes[0] & 0x01))
        reading.heartRateBPM = bytes[1];
    else if (bytes.size() >= 3)
        reading.heartRateBPM = static_cast<int>(u16(bytes, 1));
    return reading;
}

BluetoothMeasurements::CyclingPower BluetoothMeasurements::cyclingPower(std::span<const std::uint8_t> bytes)
{
    CyclingPower result;
    if (bytes.size() < 4)
        return result;
    const std::uint8_t flags = bytes[0];
    result.reading.powerWatts = static_cast<std::int16_t>(u16(bytes, 2));
    const bool balancePresent = flags & 0x01;
    // The balance byte is announced but missing. Leaving here keeps bytes[4] within the message.
    if (balancePresent && bytes.size() == 4)
        return result;
    // The value counts half percents, so 200 is the whole and 100 an even split. It is kept only
    // when bit 1 refers it to the left pedal.
    if (balancePresent && (flags & 0x02) && bytes[4] <= 200)
        result.reading.leftBalanceHalfPercent = bytes[4];

    std::size_t crankAt = 4;
    if (balancePresent)
        crankAt += 1;
    if (flags & 0x04) // accumulated torque
        crankAt += 2;
    if (flags & 0x10) // wheel revolution data
        crankAt += 6;
    // The one length check covers all the skipped fields. With flags 0x37 the crank data starts at
    // 4 + 1 + 2 + 6 = 13 and needs 17 bytes.
    if ((flags & 0x20) && crankAt + 4 <= bytes.size())
        result.crank = CrankData {static_cast<std::uint16_t>(u16(bytes, crankAt)), static_cast<std::uint16_t>(u16(bytes, crankAt + 2))};
    return result;
}

std::optional<CrankData> BluetoothMeasurements::cscCrank(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || !(bytes[0] & 0x02))
        return std::nullopt;
    const std::size_t at = (bytes[0] & 0x01) ? 7 : 1; // after the 6 wheel bytes when present
    if (at + 4 > bytes.size())
        return std::nullopt;
    return CrankData {static_cast<std::uint16_t>(u16(bytes, at)), static_cast<std::uint16_t>(u16(bytes, at + 2))};
}

} // namespace tarvik
