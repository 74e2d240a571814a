#pragma once

#include "foundation/Json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvik::deskapi {

// Reading helpers shared by the social wire records: counts are whole JSON numbers the records
// can hold, so a negative or outsized count fails the reply (JsonError naming the key) instead
// of wrapping into a nonsense value further on.

// A required count from 0 to 2^31 - 1.
int count(const Json& object, std::string_view key);
std::optional<int> optionalCount(const Json& object, std::string_view key);
// A required whole number that fits 32 bits, sign and all (repeat intervals).
int whole(const Json& object, std::string_view key);
// A club's logo address: kept only when it is https with a host, so every record that carries
// one (clubs, host clubs on events, the logo upload's answer) holds nothing else; a text that
// is no address at all fails the reply as any bad member does.
std::optional<std::string> logoAddress(const Json& object, std::string_view key);

} // namespace tarvik::deskapi
