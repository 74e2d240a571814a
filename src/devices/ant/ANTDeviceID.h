#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The identity of an ANT device: its channel id. Ids built from received bytes or from text have
// the pairing bit (bit 7 of the device type) cleared, so stored device types are 0 to 127.
struct ANTDeviceID {
    std::uint8_t deviceType = 0;
    std::uint16_t deviceNumber = 0;
    std::uint8_t transmissionType = 0;

    // "ant:" type ":" number ":" transmission type, in decimal (for example ant:17:4660:5).
    // It is the device id of ANT+ devices across the trainer services.
    std::string string() const;

    // Reads the text form: "ant:" and three decimal numbers (a leading '+' allowed) separated by
    // ':' (empty pieces are skipped), fitting 8, 16 and 8 bits. Nothing for any other text.
    static std::optional<ANTDeviceID> parse(std::string_view text);

    auto operator<=>(const ANTDeviceID&) const = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::ANTDeviceID> {
    std::size_t operator()(const tarvik::ANTDeviceID& id) const noexcept
    {
        const std::uint32_t packed = (static_cast<std::uint32_t>(id.deviceType) << 24) | (static_cast<std::uint32_t>(id.deviceNumber) << 8) | id.transmissionType;
        return std::hash<std::uint32_t>()(packed);
    }
};
