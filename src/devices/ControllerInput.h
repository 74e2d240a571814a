/*
 * Wraps a ride command or a menu navigation in one value that can be compared, ordered and hashed,
 * so both kinds can share a container. The factories fill the variant, and the accessors return a
 * pointer to the held kind or null for the other.
 */
#pragma once

#include "devices/ControllerNavigation.h"
#include "devices/ShiftInput.h"

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <variant>

namespace tarvik {

// One input of a ride controller: a ride command or a menu navigation.
struct ControllerInput {
    // The order of the alternatives matters: variants compare by index first, so every shift sorts
    // before every navigation.
    std::variant<ShiftInput, ControllerNavigation> value;

    static ControllerInput shift(ShiftInput input) { return {input}; }
    static ControllerInput navigate(ControllerNavigation navigation) { return {navigation}; }

    // The pointer refers into this object, so it must not be used after the object is gone or
    // given another value.
    const ShiftInput* shiftInput() const { return std::get_if<ShiftInput>(&value); }
    const ControllerNavigation* navigation() const { return std::get_if<ControllerNavigation>(&value); }

    bool operator==(const ControllerInput&) const = default;
    auto operator<=>(const ControllerInput&) const = default;

    // The fixed order in which decoders report newly pressed buttons.
    static const std::array<ControllerInput, 8> order;
};

// Defined outside the struct because its elements need the complete type; `inline` lets several
// sources include the definition.
inline const std::array<ControllerInput, 8> ControllerInput::order {
    ControllerInput::navigate(ControllerNavigation::up),
    ControllerInput::navigate(ControllerNavigation::down),
    ControllerInput::navigate(ControllerNavigation::left),
    ControllerInput::navigate(ControllerNavigation::right),
    ControllerInput::navigate(ControllerNavigation::select),
    ControllerInput::navigate(ControllerNavigation::back),
    ControllerInput::shift(ShiftInput::up()),
    ControllerInput::shift(ShiftInput::down()),
};

} // namespace tarvik

template<>
struct std::hash<tarvik::ControllerInput> {
    std::size_t operator()(const tarvik::ControllerInput& input) const noexcept
    {
        // Shifts hash to even numbers and navigations to odd ones, so the two kinds never share a
        // hash value.
        if (const auto* shift = input.shiftInput())
            return std::hash<tarvik::ShiftInput>()(*shift) * 2u;
        return std::hash<int>()(static_cast<int>(*input.navigation())) * 2u + 1u;
    }
};
