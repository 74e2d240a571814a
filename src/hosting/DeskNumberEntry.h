#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// What the typed number box of the hosting sheet does with its text: only numbers, at most
// three of them; an in-range number is stored while typing; leaving the box or Return settles
// it, an empty or unreadable entry falling back to the held value and anything outside the
// range pulled to its nearest end. Pure; the view keeps the text and the focus.
struct DeskNumberEntry {
    static constexpr int maxCharacters = 3;

    int lower = 0;
    int upper = 0;

    // The text the box keeps: its first three numeric characters (any script).
    static std::string clean(std::string_view text);
    // The number the text reads as: ASCII digits only, nothing else, not empty.
    static std::optional<int> reading(std::string_view text);
    // What typing `text` (already clean) stores at once: an in-range number, else nothing.
    std::optional<int> typed(std::string_view text) const;
    // What settling `text` stores (and shows) while the owner holds `value`.
    int commit(std::string_view text, int value) const;
    // Whether the owner's new `value` leaves the rider's text alone: only while focused and the
    // text reads as that very number (typed leading zeros stay).
    static bool keepsText(std::string_view text, int value, bool focused);
};

} // namespace tarvik
