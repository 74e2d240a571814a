/*
 * Recognises a controller from its advertisement and turns button notifications into the inputs
 * pressed since the one before. The decoder takes the first byte as the message type, reads the
 * rest into a map of numbered fields, builds the set of held inputs from it and compares that with
 * `pressed`, the only state kept between calls. A notification that can't be used returns early
 * and leaves `pressed` as it was. Results depend on the previous notification, so each controller
 * needs its own Decoder, fed in order of arrival.
 */
#include "devices/bluetooth/ZwiftController.h"

#include "devices/bluetooth/Protobuf.h"

#include <cstdlib>

namespace tarvik {

namespace {

constexpr std::uint8_t playKeypad = 0x07;
constexpr std::uint8_t rideKeypad = 0x23;
constexpr std::uint8_t clickKeypad = 0x37;

using Fields = std::map<std::uint64_t, std::uint64_t>;

// Buttons report 0 while pressed; an absent field reads as 0 and so as pressed.
bool isPressed(const Fields& fields, std::uint64_t field)
{
    const auto found = fields.find(field);
    return found == fields.end() || found->second == 0;
}

std::optional<std::uint64_t> value(const Fields& fields, std::uint64_t field)
{
    const auto found = fields.find(field);
    if (found == fields.end())
        return std::nullopt;
    return found->second;
}

} // namespace

// Casts listed values only, so a Model made here is a named case: 9 gives click, 5 gives nothing.
// A new enum case has to be added here and in name as well.
std::optional<ZwiftController::Model> ZwiftController::modelFromRawValue(std::uint8_t raw)
{
    switch (raw) {
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14: return static_cast<Model>(raw);
    default: return std::nullopt;
    }
}

std::optional<ZwiftController::Model> ZwiftController::modelFromManufacturerData(std::span<const std::uint8_t> data)
{
    // The size test comes first because the three bytes are read without further checks. Bytes
    // after the model byte are ignored.
    if (data.size() <= 2 || data[0] != 0x4A || data[1] != 0x09)
        return std::nullopt;
    return modelFromRawValue(data[2]);
}

std::vector<ControllerInput> ZwiftController::Decoder::decode(std::span<const std::uint8_t> notification)
{
    if (notification.empty())
        return {};
    const auto fields = Protobuf::varints(notification.subspan(1));
    if (!fields)
        return {};

    // Starts empty for every notification, so a released button drops out simply by not being
    // added again.
    std::set<ControllerInput> held;
    const auto hold = [&held](ControllerInput input) { held.insert(input); };
    switch (notification[0]) {
    case playKeypad: {
        const bool rightPad = isPressed(*fields, 1); // field 1 absent or 0: the right pad
        // Field 8 is a zig-zag encoded lever position; full travel (±100) also counts as the shift.
        bool leverFull = false;
        if (const auto raw = value(*fields, 8)) {
            // Undoes the zig-zag coding: 199 gives 99 ^ -1 = -100, and 200 gives 100 ^ 0 = 100. An
            // absent lever field counts as not moved, unlike an absent button field.
            const std::int64_t position = static_cast<std::int64_t>(*raw >> 1) ^ -static_cast<std::int64_t>(*raw & 1);
            leverFull = position == 100 || position == -100;
        }
        // Button and lever feed the same input, so using one while the other is still held is not
        // a second press.
        if (isPressed(*fields, 6) || leverFull)
            hold(ControllerInput::shift(rightPad ? ShiftInput::up() : ShiftInput::down()));
        if (rightPad) {
            if (isPressed(*fields, 4))
                hold(ControllerInput::navigate(ControllerNavigation::select));
            if (isPressed(*fields, 5))
                hold(ControllerInput::navigate(ControllerNavigation::back));
        } else {
            if (isPressed(*fields, 2))
                hold(ControllerInput::navigate(ControllerNavigation::up));
            if (isPressed(*fields, 3))
                hold(ControllerInput::navigate(ControllerNavigation::left));
            if (isPressed(*fields, 4))
                hold(ControllerInput::navigate(ControllerNavigation::right));
            if (isPressed(*fields, 5))
                hold(ControllerInput::navigate(ControllerNavigation::down));
        }
        break;
    }
    case rideKeypad: {
        const auto mask = value(*fields, 1);
        // Reading an absent mask as 0 would make every button look pressed.
        if (!mask)
            return {};
        // A cleared bit is a pressed button.
        if ((*mask & 0x7000) != 0x7000)
            hold(ControllerInput::shift(ShiftInput::up()));
        // One cleared bit of the three is enough: 0x7EFF & 0x0700 is 0x0600, so shift down is
        // held.
        if ((*mask & 0x0700) != 0x0700)
            hold(ControllerInput::shift(ShiftInput::down()));
        for (const auto& [bit, navigation] : rideNavigation) {
            if (!(*mask & bit))
                hold(ControllerInput::navigate(navigation));
        }
        break;
    }
    case clickKeypad:
        if (isPressed(*fields, 1))
            hold(ControllerInput::shift(ShiftInput::up()));
        if (isPressed(*fields, 2))
            hold(ControllerInput::shift(ShiftInput::down()));
        break;
    default: return {};
    }

    std::vector<ControllerInput> newlyPressed;
    for (const ControllerInput& input : ControllerInput::order) {
        if (held.contains(input) && !pressed.contains(input))
            newlyPressed.push_back(input);
    }
    // Has to follow the comparison above; stored earlier, the new set would hide each new press.
    pressed = std::move(held);
    return newlyPressed;
}

std::string_view ZwiftController::name(Model model)
{
    switch (model) {
    case Model::playRight: return "playRight";
    case Model::playLeft: return "playLeft";
    case Model::rideRight: return "rideRight";
    case Model::rideLeft: return "rideLeft";
    case Model::click: return "click";
    case Model::clickV2Right: return "clickV2Right";
    case Model::clickV2Left: return "clickV2Left";
    case Model::playFirmware2: return "playFirmware2";
    }
    return "controller";
}

} // namespace tarvik
