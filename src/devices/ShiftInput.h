#pragma once

#include <compare>
#include <cstddef>
#include <functional>

namespace tarvik {

// A ride command from a handlebar controller or gamepad. Only `set` carries a value: the gear.
struct ShiftInput {
    enum class Kind { set, up, down, skip, pause, resume, toggleErg };

    Kind kind = Kind::up;
    int gear = 0; // `set` only; 0 for every other kind

    static ShiftInput set(int gear) { return {Kind::set, gear}; }
    static ShiftInput up() { return {Kind::up, 0}; }
    static ShiftInput down() { return {Kind::down, 0}; }
    static ShiftInput skip() { return {Kind::skip, 0}; }
    static ShiftInput pause() { return {Kind::pause, 0}; }
    static ShiftInput resume() { return {Kind::resume, 0}; }
    static ShiftInput toggleErg() { return {Kind::toggleErg, 0}; }

    auto operator<=>(const ShiftInput&) const = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::ShiftInput> {
    std::size_t operator()(const tarvik::ShiftInput& input) const noexcept
    {
        return std::hash<int>()(static_cast<int>(input.kind)) * 31u + std::hash<int>()(input.gear);
    }
};
