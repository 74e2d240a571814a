#pragma once

#include "foundation/Data.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// Cleaning of device names and of the information maps devices report about themselves
// (manufacturer, model, firmware, ...), for the ride's device report, the support diagnostics
// and the Bluetooth link. Lengths are counted in UTF-16 code units, as the stored records and
// the backend count them.
class RideDeviceInfo {
public:
    using Info = std::map<std::string, std::string>;

    struct DisKey {
        std::string_view characteristic; // four lower-case hex digits
        std::string_view key;
        bool hexadecimal;
    };

    static constexpr std::size_t nameLimit = 128;
    static constexpr std::size_t valueLimit = 256;
    static constexpr std::size_t keyLimit = 32; // bytes of a key
    static constexpr std::size_t maximumKeys = 32;

    // Device Information service characteristics and the info keys they fill.
    static std::span<const DisKey> disKeys();
    // Keys whose first stored value is never replaced: {"adManufacturerData"}.
    static const std::set<std::string, std::less<>>& firstWins();

    // The display name, or nothing when the name says nothing: empty after trimming, the id in
    // other letter case, a UUID or a hardware address. Cut to 128 UTF-16 units.
    static std::optional<std::string> name(std::optional<std::string_view> name, std::string_view id);
    // The longest prefix of whole characters (grapheme clusters) of at most `limit` UTF-16 units.
    static std::string truncated(std::string_view text, std::size_t limit);
    // `base` then `next`, each in key order: keys of 1 to 32 ASCII letters, digits or underscores,
    // values trimmed and cut to 256 units, empty values skipped, later values winning except for
    // firstWins keys, at most 32 keys.
    static Info merged(const std::optional<Info>& base, const Info& next);
    // Trailing zero bytes dropped, the rest as trimmed UTF-8 text; bytes that are not readable
    // text (invalid UTF-8, control characters other than white space) as hex() of all of them.
    static std::string text(std::span<const std::uint8_t> data);
    // Two lower-case hex digits per byte.
    static std::string hex(std::span<const std::uint8_t> data);
    // The info entry of a Device Information characteristic; nothing for any other.
    static std::optional<Info> dis(std::string_view characteristic, std::span<const std::uint8_t> data);
    // The info entry of the Fitness Machine Feature ("2acc") or Supported Power Range ("2ad8").
    static std::optional<Info> ftms(std::string_view characteristic, std::span<const std::uint8_t> data);

    // White space and line breaks (Unicode White_Space) removed from both ends.
    static std::string_view trimmed(std::string_view text);
    static std::size_t utf16Length(std::string_view text);
};

} // namespace tarvik
