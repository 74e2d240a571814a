#include "ride/hud/RideAction.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace tarvik {

std::optional<RideAction> RideAction::forKey(std::string_view characters, bool canSwitchView)
{
    // Every key of the table and every digit is ASCII, and no other character lower-cases to one
    // of them, so lower-casing the ASCII letters is the full rule here.
    std::string key(characters);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (key == " ") return RideAction {Kind::togglePause};
    if (key == "\x1b") return RideAction {Kind::dismiss};
    if (key == "+" || key == "=") return RideAction {Kind::plus};
    if (key == "-") return RideAction {Kind::minus};
    if (key == "s") return RideAction {Kind::pinTotals};
    if (key == "n") return RideAction {Kind::night};
    if (key == "m") return canSwitchView ? std::optional(RideAction {Kind::switchView}) : std::nullopt;
    if (key == "c") return RideAction {Kind::nextCamera};
    std::string_view digits = key;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+')
        return std::nullopt;
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 6)
        return std::nullopt;
    return RideAction {Kind::emote, static_cast<int>(n - 1)};
}

} // namespace tarvik
