#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A 128-bit universally unique identifier. Its text is the 8-4-4-4-12 hexadecimal form in
// upper case, as stored records and the backend expect.
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil UUID (all zero).
    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes) : value(bytes) {}

    // A random (version 4, RFC 4122 variant) UUID from the system's secure random source.
    // Throws tarvik::Error when that source fails.
    static Uuid random();

    // The 8-4-4-4-12 form with hexadecimal digits of either case; nothing for any other text
    // (no braces, no "urn:uuid:", no missing hyphens, no surrounding whitespace).
    static std::optional<Uuid> parse(std::string_view text);

    std::string toString() const;
    constexpr const Bytes& bytes() const { return value; }

    constexpr auto operator<=>(const Uuid&) const = default;

private:
    Bytes value {};
};

} // namespace tarvik

template<>
struct std::hash<tarvik::Uuid> {
    std::size_t operator()(const tarvik::Uuid& uuid) const noexcept;
};
