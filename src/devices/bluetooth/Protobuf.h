#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace tarvik {

// The little of protocol buffers the controller messages need.
class Protobuf {
public:
    // The varint fields of a message by field number (a later occurrence wins); fields of other
    // wire types are skipped. Nothing for a malformed message (a cut-off key, value or skip, an
    // over-long varint, wire types 3, 4, 6, 7), never a partial map.
    static std::optional<std::map<std::uint64_t, std::uint64_t>> varints(std::span<const std::uint8_t> bytes);
};

} // namespace tarvik
