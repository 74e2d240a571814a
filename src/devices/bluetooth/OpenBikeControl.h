#pragma once

#include "devices/ControllerInput.h"
#include "foundation/Data.h"

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

// OpenBikeControl controllers: a notification lists button ids with their states.
class OpenBikeControl {
public:
    // Button ids 1 (shift up), 2 (shift down) and 3 (set gear) have fixed meanings in the decoder.
    static constexpr std::uint8_t shiftUpButton = 1;
    static constexpr std::uint8_t shiftDownButton = 2;
    static constexpr std::uint8_t setGearButton = 3;

    static const std::array<std::pair<std::uint8_t, ControllerNavigation>, 6> navigation;
    static const std::array<std::pair<std::uint8_t, ShiftInput>, 6> training;

    // One per connected controller.
    struct Decoder {
        std::set<std::uint8_t> pressed; // button ids held down

        // Newly pressed inputs of a button state message (01, then id/state pairs). When the
        // notification holds any shift input, only its shift inputs are reported.
        std::vector<ControllerInput> decode(std::span<const std::uint8_t> notification);
    };

    // The app information message: app name "tarvik", the version (cut to 32 bytes) and the
    // supported button ids.
    static Data appInfo(std::string_view version);
};

inline const std::array<std::pair<std::uint8_t, ControllerNavigation>, 6> OpenBikeControl::navigation {{
    {0x10, ControllerNavigation::up},
    {0x11, ControllerNavigation::down},
    {0x12, ControllerNavigation::left},
    {0x13, ControllerNavigation::right},
    {0x14, ControllerNavigation::select},
    {0x15, ControllerNavigation::back},
}};

inline const std::array<std::pair<std::uint8_t, ShiftInput>, 6> OpenBikeControl::training {{
    {0x30, ShiftInput::up()},
    {0x31, ShiftInput::down()},
    {0x32, ShiftInput::skip()},
    {0x33, ShiftInput::pause()},
    {0x34, ShiftInput::resume()},
    {0x38, ShiftInput::toggleErg()},
}};

} // namespace tarvik
