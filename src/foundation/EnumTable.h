#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace tarvik {

// The raw texts of an enum's cases, written once, giving both directions. Records, settings and
// wire formats store these texts, so a case's text never changes once it has been written.
//     constexpr EnumTable<Colour, 2> colours {{{{Colour::red, "red"}, {Colour::blue, "blue"}}}};
//     std::string_view toString(Colour c) { return colours.toString(c); }
//     bool parse(std::string_view raw, Colour* out) { return colours.parse(raw, out); }
template<class E, std::size_t N>
struct EnumTable {
    std::array<std::pair<E, std::string_view>, N> entries;

    // The text of `value`; empty for a value outside the table.
    constexpr std::string_view toString(E value) const
    {
        for (const auto& [candidate, text] : entries)
            if (candidate == value)
                return text;
        return {};
    }

    // False, leaving `out` alone, for a text that names no case.
    constexpr bool parse(std::string_view raw, E* out) const
    {
        for (const auto& [value, text] : entries) {
            if (text == raw) {
                *out = value;
                return true;
            }
        }
        return false;
    }

    // The case `raw` names, or nothing.
    constexpr std::optional<E> find(std::string_view raw) const
    {
        for (const auto& [value, text] : entries)
            if (text == raw)
                return value;
        return std::nullopt;
    }

    // Every case in table order, for pickers and exhaustive tests.
    constexpr std::array<E, N> values() const
    {
        std::array<E, N> all {};
        for (std::size_t i = 0; i < N; ++i)
            all[i] = entries[i].first;
        return all;
    }
};

} // namespace tarvik
