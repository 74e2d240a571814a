/*
 * Converts bytes to Base64 text and back. encode() picks characters from the alphabet by six-bit
 * value, and decode() looks them up in a reverse table built from that same alphabet at compile
 * time, so the two directions cannot disagree.
 */
#include "foundation/Base64.h"

#include <array>

namespace tarvik::base64 {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeValues()
{
    // -1 marks a byte outside the alphabet, '=' included. With 256 entries, an unsigned char index
    // cannot run past the end.
    std::array<int, 256> values {};
    values.fill(-1);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = i;
    return values;
}

constexpr std::array<int, 256> values = makeValues();

} // namespace

std::string encode(const Data& bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += alphabet[(n >> 6) & 63];
        text += alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The missing bytes count as zero bits: the single byte 0x4D gives values 19 and 16, so
        // "TQ==".
        const std::uint32_t n = bytes[i] << 16;
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += alphabet[(n >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<Data> decode(std::string_view text)
{
    // Empty text passes and decodes to no bytes. Any other text has at least four characters from
    // here on, which keeps the size() - 2 index below in range.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = 1;
        if (text[text.size() - 2] == '=')
            padding = 2;
    }
    const std::size_t significant = text.size() - padding;

    Data bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < significant; ++i) {
        const int value = values[static_cast<unsigned char>(text[i])];
        if (value < 0)
            return std::nullopt; // includes a '=' before the end
        // Old bits may shift out at the top; only the lowest `bits` bits are still waiting to be
        // written.
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    return bytes;
}

} // namespace tarvik::base64
