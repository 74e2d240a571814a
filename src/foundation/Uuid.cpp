/*
 * Generates, parses, prints and hashes 16-byte identifiers. Parsing and printing share one layout,
 * with bytes in text order and hyphens after bytes 4, 6, 8 and 10, so printed text parses back to
 * an equal value.
 */
#include "foundation/Uuid.h"

#include "foundation/Error.h"

#include <openssl/rand.h>

#include <string_view>

namespace tarvik {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool isHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

} // namespace

Uuid Uuid::random()
{
    Bytes bytes;
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw MessageError("The system's random number source failed.");
    // Only the top four bits are replaced, so 0xAB becomes 0x4B and the low half stays random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    Bytes bytes {};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexValue(text[i]);
        // Reading i + 1 stays in range: the length is 36 and the last pair starts at 34. A hyphen
        // in a digit's place gives -1 and is refused.
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byte++] = static_cast<std::uint8_t>(high << 4 | low);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::toString() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[value[i] >> 4];
        text += digits[value[i] & 0x0F];
    }
    return text;
}

} // namespace tarvik

std::size_t std::hash<tarvik::Uuid>::operator()(const tarvik::Uuid& uuid) const noexcept
{
    // FNV-1a over the bytes: stable, cheap, and every byte matters.
    std::uint64_t h = 14695981039346656037ull;
    // The XOR comes before the multiplication, so the result depends on byte order as well as byte
    // values.
    for (std::uint8_t b : uuid.bytes()) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}
