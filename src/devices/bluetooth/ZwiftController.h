#pragma once

#include "devices/ControllerInput.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

// Zwift handlebar controllers (Click, Click v2, Play, Ride): recognition from the advertisement,
// the handshake bytes, and the decoder of their button notifications (a message-type byte and a
// protocol-buffers message of button states).
class ZwiftController {
public:
    enum class Model : std::uint8_t {
        playRight = 2,
        playLeft = 3,
        rideRight = 7,
        rideLeft = 8,
        click = 9,
        clickV2Right = 10,
        clickV2Left = 11,
        playFirmware2 = 14,
    };

    static std::optional<Model> modelFromRawValue(std::uint8_t rawValue);
    static std::uint8_t rawValue(Model model) { return static_cast<std::uint8_t>(model); }
    // From manufacturer-specific advertisement data: company 0x094A (little-endian), then the
    // model byte. Nothing when it is not a Zwift controller.
    static std::optional<Model> modelFromManufacturerData(std::span<const std::uint8_t> data);
    static bool isClickV2(Model model) { return model == Model::clickV2Right || model == Model::clickV2Left; }
    // The case name, as the support log shows it ("clickV2Left").
    static std::string_view name(Model model);

    // "RideOn": written to start a controller; a notification beginning with it ends the handshake.
    static constexpr std::array<std::uint8_t, 6> rideOn {0x52, 0x69, 0x64, 0x65, 0x4F, 0x6E};
    // Written to a Click v2 once its handshake is answered.
    static constexpr std::array<std::uint8_t, 3> unlockAcknowledge {0xFF, 0x04, 0x00};
    // Controller status text of a controller that is asleep.
    static constexpr std::string_view asleep = "Not connected. Press a button to wake it.";
    // Bits of the Ride keypad's button mask and their navigation inputs (a cleared bit is pressed).
    static const std::array<std::pair<std::uint64_t, ControllerNavigation>, 6> rideNavigation;

    // One per connected controller.
    struct Decoder {
        std::set<ControllerInput> pressed; // held after the last decoded notification

        // The inputs newly pressed by this notification, in ControllerInput::order. Unreadable
        // notifications and unknown message types change nothing.
        std::vector<ControllerInput> decode(std::span<const std::uint8_t> notification);
    };
};

inline const std::array<std::pair<std::uint64_t, ControllerNavigation>, 6> ZwiftController::rideNavigation {{
    {0x01, ControllerNavigation::left},
    {0x02, ControllerNavigation::up},
    {0x04, ControllerNavigation::right},
    {0x08, ControllerNavigation::down},
    {0x10, ControllerNavigation::select},
    {0x20, ControllerNavigation::back},
}};

} // namespace tarvik
