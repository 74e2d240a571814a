/*
 * Converts an ANT device id to its text form and back. Parsing splits the text first and checks
 * each number's range afterwards, so a malformed id yields nothing rather than a truncated value.
 */
#include "devices/ant/ANTDeviceID.h"

#include <charconv>
#include <limits>
#include <vector>

namespace tarvik {

namespace {

template<class T>
std::optional<T> parseDecimal(std::string_view piece)
{
    // std::from_chars accepts no leading '+', so one is removed here; a second one still fails.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty())
        return std::nullopt;
    // Wider than T, so 256 for an 8-bit field is seen as too large instead of wrapping to 0.
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Stopping before the end means trailing characters, as in "17x".
    if (ec != std::errc() || end != piece.data() + piece.size() || value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(value);
}

} // namespace

std::string ANTDeviceID::string() const
{
    return "ant:" + std::to_string(deviceType) + ":" + std::to_string(deviceNumber) + ":" + std::to_string(transmissionType);
}

std::optional<ANTDeviceID> ANTDeviceID::parse(std::string_view text)
{
    constexpr std::string_view prefix = "ant:";
    if (!text.starts_with(prefix))
        return std::nullopt;
    text.remove_prefix(prefix.size());
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t colon = text.find(':');
        const std::string_view piece = text.substr(0, colon);
        if (!piece.empty()) {
            // A fourth non-empty piece refuses the whole text.
            if (pieces.size() == 3)
                return std::nullopt;
            pieces.push_back(piece);
        }
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
    }
    if (pieces.size() != 3)
        return std::nullopt;
    const auto type = parseDecimal<std::uint8_t>(pieces[0]);
    const auto number = parseDecimal<std::uint16_t>(pieces[1]);
    const auto transmission = parseDecimal<std::uint8_t>(pieces[2]);
    if (!type || !number || !transmission)
        return std::nullopt;
    // Clears the pairing bit, so "ant:145:4660:5" gives the same id as "ant:17:4660:5".
    return ANTDeviceID {static_cast<std::uint8_t>(*type & 0x7F), *number, *transmission};
}

} // namespace tarvik
