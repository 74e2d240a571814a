/*
 * Turns button notifications from a controller into shift or navigation inputs, and builds the
 * message that announces the app and the button ids it handles. The decoder remembers held ids
 * between notifications, so one instance has to see a controller's reports in order: a press
 * counts once until a release arrives. Decoding and announcing read the same id tables, so a row
 * added to a table shows up in both.
 */
#include "devices/bluetooth/OpenBikeControl.h"

#include <algorithm>
#include <optional>

namespace tarvik {

namespace {

constexpr std::uint8_t buttonStateMessage = 0x01;
constexpr std::string_view appName = "tarvik";
constexpr std::size_t maximumVersionBytes = 32;

} // namespace

std::vector<ControllerInput> OpenBikeControl::Decoder::decode(std::span<const std::uint8_t> notification)
{
    // The empty test has to come first because the next one reads byte 0. A whole message has odd
    // length: one type byte plus two bytes per button.
    if (notification.empty() || notification[0] != buttonStateMessage || notification.size() % 2 == 0)
        return {};
    // Collected apart because a shift anywhere in the message, even after a navigation button,
    // drops the navigation inputs.
    std::vector<ShiftInput> shifts;
    std::vector<ControllerNavigation> navigations;
    for (std::size_t at = 1; at + 1 < notification.size(); at += 2) {
        const std::uint8_t id = notification[at];
        const std::uint8_t state = notification[at + 1];
        // State 5 gives gear 4. The id never enters `pressed`, so repeating the same gear reports
        // it again.
        if (id == setGearButton) {
            // A gear number, reported each time without press tracking; states 0 and 1 mean nothing.
            if (state >= 2)
                shifts.push_back(ShiftInput::set(state - 1));
            continue;
        }
        // Past the chain below exactly one of the two holds a value, which the final else relies
        // on when it dereferences `navigate`.
        std::optional<ShiftInput> shift;
        std::optional<ControllerNavigation> navigate;
        if (id == shiftUpButton) {
            shift = ShiftInput::up();
        } else if (id == shiftDownButton) {
            shift = ShiftInput::down();
        } else if (const auto t = std::find_if(training.begin(), training.end(), [id](const auto& row) { return row.first == id; });
                   t != training.end()) {
            shift = t->second;
        } else if (const auto n = std::find_if(navigation.begin(), navigation.end(), [id](const auto& row) { return row.first == id; });
                   n != navigation.end()) {
            navigate = n->second;
        } else {
            continue; // a button this app does not use
        }
        // A release yields no input; it only lets the next press of this id count again.
        if (state == 0) {
            pressed.erase(id);
            continue;
        }
        // insert() reports false when the id is already there. Any nonzero state counts as
        // pressed, so a change from 1 to 2 while held gives nothing.
        if (!pressed.insert(id).second)
            continue; // still held
        if (shift)
            shifts.push_back(*shift);
        else
            navigations.push_back(*navigate);
    }

    std::vector<ControllerInput> result;
    // Navigation presses dropped here stay in `pressed`, so they are not reported later either
    // unless released and pressed again.
    if (!shifts.empty()) {
        for (const ShiftInput& shift : shifts) {
            // Different ids can mean the same shift: 0x01 and 0x30 pressed together give a single
            // shift up.
            const ControllerInput input = ControllerInput::shift(shift);
            if (std::find(result.begin(), result.end(), input) == result.end())
                result.push_back(input);
        }
        return result;
    }
    for (ControllerNavigation navigate : navigations)
        result.push_back(ControllerInput::navigate(navigate));
    return result;
}

Data OpenBikeControl::appInfo(std::string_view version)
{
    const std::string_view versionBytes = version.substr(0, std::min(version.size(), maximumVersionBytes));
    Data message;
    // The 16 covers the button count byte and 15 ids; version "1.2.3" gives 4 + 6 + 5 + 16 = 31
    // bytes.
    message.reserve(4 + appName.size() + versionBytes.size() + 16);
    message.push_back(0x04);
    message.push_back(0x01);
    message.push_back(static_cast<std::uint8_t>(appName.size()));
    message.insert(message.end(), appName.begin(), appName.end());
    message.push_back(static_cast<std::uint8_t>(versionBytes.size()));
    message.insert(message.end(), versionBytes.begin(), versionBytes.end());
    Data buttons;
    buttons.reserve(1 + 3 + navigation.size() + training.size());
    buttons.push_back(shiftUpButton);
    buttons.push_back(shiftDownButton);
    buttons.push_back(setGearButton);
    for (const auto& [id, input] : navigation)
        buttons.push_back(id);
    for (const auto& [id, input] : training)
        buttons.push_back(id);
    // Counted from the list, so it follows the tables: 3 + 6 + 6 = 15.
    message.push_back(static_cast<std::uint8_t>(buttons.size()));
    message.insert(message.end(), buttons.begin(), buttons.end());
    return message;
}

} // namespace tarvik
