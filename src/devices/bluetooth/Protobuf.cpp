/*
 * Walks a protocol buffers message once from front to back, collecting varint fields and stepping
 * over the other supported wire types. The helpers share one read position, which moves only
 * forward and never passes the end; the first failure ends the walk without a result.
 */
#include "devices/bluetooth/Protobuf.h"

namespace tarvik {

namespace {

// A varint at `at`, moving `at` past it: at most ten bytes, the tenth giving only bit 63 and
// ending the varint.
std::optional<std::uint64_t> readVarint(std::span<const std::uint8_t> bytes, std::size_t& at)
{
    std::uint64_t value = 0;
    for (int index = 0; index < 10; ++index) {
        if (at >= bytes.size())
            return std::nullopt;
        const std::uint8_t byte = bytes[at++];
        if (index == 9) {
            if (byte & 0x80)
                return std::nullopt;
            // Nine bytes have filled bits 0 to 62, so one bit is left; the other low bits of this
            // byte are dropped.
            value |= static_cast<std::uint64_t>(byte & 0x01) << 63;
            return value;
        }
        // Low groups come first: FD FF 01 gives 0x7D + 0x3F80 + 0x4000 = 0x7FFD.
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * index);
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

bool skip(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint64_t count)
{
    // Compared with what remains, because `at + count` could wrap around for a huge count.
    if (count > bytes.size() - at)
        return false;
    at += static_cast<std::size_t>(count);
    return true;
}

} // namespace

std::optional<std::map<std::uint64_t, std::uint64_t>> Protobuf::varints(std::span<const std::uint8_t> bytes)
{
    std::map<std::uint64_t, std::uint64_t> fields;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto key = readVarint(bytes, at);
        if (!key)
            return std::nullopt;
        // The low three bits of a key are the wire type, the rest the field number: 0x10 is field
        // 2, type 0.
        const std::uint64_t field = *key / 8;
        switch (*key % 8) {
        case 0: {
            const auto value = readVarint(bytes, at);
            if (!value)
                return std::nullopt;
            fields[field] = *value;
            break;
        }
        case 1:
            if (!skip(bytes, at, 8))
                return std::nullopt;
            break;
        case 5:
            if (!skip(bytes, at, 4))
                return std::nullopt;
            break;
        case 2: {
            const auto length = readVarint(bytes, at);
            if (!length || !skip(bytes, at, *length))
                return std::nullopt;
            break;
        }
        default: return std::nullopt;
        }
    }
    return fields;
}

} // namespace tarvik
