#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvik {

// What the small numeric fields of the zones page and the presets card read from their text:
// a whole number of decimal digits with an optional leading "+" or "-" and blanks around it,
// within 64 bits. Anything else is no number, and the field shows its value again.
struct LimitFieldInput {
    static std::optional<std::int64_t> read(std::string_view text);

    // What applying `text` to a field that stands for `value` does.
    enum class Outcome { unchanged, offer, restore };
    static Outcome apply(std::string_view text, std::int64_t value);
};

} // namespace tarvik
